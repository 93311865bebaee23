#pragma once
// Plays an animation controller on its object: parameters set by name or by hashed id drive the
// transitions between states, each state plays its clip on the object and its descendants, and
// the clip's events call data-callable methods. Advanced in the frame's animation phase by the
// AnimationSystem (scaled game time × speed).
//
//   static const int ANIMATOR_ID_Speed = platform::Animator::StringToHash("Speed");
//   animator->SetFloat(ANIMATOR_ID_Speed, velocity.magnitude());
//   if (animator->GetCurrentAnimatorStateInfo(0).IsName("BigHit")) ...
//
// The controller is named by the field `controller` (assets/animation/<name>.controller.json).
// Each frame, per layer: the current state's time advances, the events it crossed are sent, then
// at most one transition is taken (from any state first, then the state's own, in file order;
// the triggers it tested are consumed), and the pose of the current state is set.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/animation/IAnimated.h"
#include "platform/scene/Component.h"

namespace platform {

class Animator : public Component, public IAnimated {
    VELM_OBJECT(Animator, Component)

  public:
    static constexpr const char* LOG_TAG = "[Animator] ";

    // Name of the controller file under assets/animation/ (without ".controller.json").
    std::string controller;
    // Keeps the states and parameter values while the object is inactive; otherwise they restart.
    bool keepAnimatorStateOnDisable = false;

    // The id of a parameter or state name; compute it once per name and keep it.
    static int StringToHash(const std::string& name);

    float speed() const { return speed_; }
    void speed(float value) { speed_ = value; }

    // The controller played (loaded from `controller` on first use); setting one restarts the states
    // and parameters.
    std::shared_ptr<const AnimatorController> runtimeAnimatorController();
    void runtimeAnimatorController(std::shared_ptr<const AnimatorController> value);

    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(int id, int value);
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
    void SetBool(int id, bool value);
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(int id);
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    float GetFloat(int id);
    float GetFloat(const std::string& name) { return GetFloat(StringToHash(name)); }
    int GetInteger(int id);
    int GetInteger(const std::string& name) { return GetInteger(StringToHash(name)); }
    bool GetBool(int id);
    bool GetBool(const std::string& name) { return GetBool(StringToHash(name)); }

    int layerCount();
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex);
    bool HasState(int layerIndex, int stateId);
    // Moves a layer (or, with -1, the first layer having it) to a state at once, at a normalised time.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0);
    // Finds the animated objects again after the hierarchy below changed.
    void Rebind();

    // Advances by `deltaTime` seconds of game time (the AnimationSystem calls this each frame).
    void Advance(float deltaTime) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerPlay {
        int state = 0;
        double time = 0;
        bool fresh = true;  // the first stretch of the state includes its time 0
    };
    enum class Access { Float, Int, Bool, Trigger };

    bool EnsureController(bool warn = true);
    void Restart();
    ParameterValue* Find(int id, Access access);
    void AdvanceLayer(std::size_t layerIndex, double deltaTime);
    bool ConditionsHold(const AnimatorStateTransition& transition) const;
    bool ExitReached(const AnimatorStateTransition& transition, const AnimatorState& state, double from,
                     double to, bool includeFrom) const;
    void Take(std::size_t layerIndex, const AnimatorStateTransition& transition);
    void EnterState(std::size_t layerIndex, int state, float normalizedTime);
    void ApplyPose();
    void WarnOnce(const std::string& key, const std::string& text);

    float speed_ = 1;
    std::shared_ptr<const AnimatorController> controller_;
    bool loaded_ = false;
    bool explicitController_ = false;  // set in code: the field no longer names it
    std::string loadedName_;
    bool disabledOnce_ = false;
    // Counts restarts and state changes, so a step notices what event handlers changed.
    std::uint64_t generation_ = 0;
    std::vector<ParameterValue> values_;
    std::vector<LayerPlay> layers_;
    ClipBindings bindings_;
    AnimationEventSender events_{LOG_TAG};
    std::vector<std::string> warned_;
};

}  // namespace platform
