#pragma once
// The legacy clip player: plays one named clip on its object and its descendants, with the clip's
// events, advanced by the AnimationSystem. A clip that does not loop stops at its end and keeps its
// last pose.

#include <memory>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/animation/IAnimated.h"
#include "platform/scene/Component.h"

namespace platform {

class Animation : public Component, public IAnimated {
    VELM_OBJECT(Animation, Component)

  public:
    static constexpr const char* LOG_TAG = "[Animation] ";

    // Name of the clip file under assets/animation/ (without ".clip.json").
    std::string clip;
    // Plays the clip from its start whenever the component becomes enabled.
    bool playAutomatically = true;

    // Starts playing; a clip already playing goes on, a finished one starts again.
    void Play();
    // Plays the clip when `clipName` is its name; false otherwise.
    bool Play(const std::string& clipName);
    // Stops and goes back to the start (the pose stays until played again).
    void Stop();
    // Back to the start of the clip, playing or not.
    void Rewind();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& clipName) const;
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }

    // The clip played (loaded from `clip` on first use).
    std::shared_ptr<const AnimationClip> animationClip();
    void animationClip(std::shared_ptr<const AnimationClip> value);

    void Advance(float deltaTime) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool EnsureClip();

    std::shared_ptr<const AnimationClip> clip_;
    bool loaded_ = false;
    bool explicitClip_ = false;  // set in code: the field no longer names it
    std::string loadedName_;
    bool playing_ = false;
    bool fresh_ = true;
    double time_ = 0;
    ClipBindings bindings_;
    AnimationEventSender events_{LOG_TAG};
    bool warnedNoClip_ = false;
};

}  // namespace platform
