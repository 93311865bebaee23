/*
 * Runs a controller's state machines for one object. Public calls first go through
 * EnsureController, which loads or reloads the controller and rebuilds the parameter values and
 * layer states that run parallel to its lists. Advance then moves each layer's time, sends the
 * events crossed, takes at most one transition and finally writes the poses. Event handlers run in
 * the middle of that step and may call back into this object, replace its controller or destroy
 * it, so the step holds the old controller and watches a generation counter and a reference to
 * itself.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/NameHash.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// SetTrigger is overloaded, so the cast picks the version taking a name.
void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::controller)
        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
        .Field("speed", &Animator::speed_)
        .Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger))
        .Method("Rebind", &Animator::Rebind);
}
VELM_DEFINE_TYPE(Animator, "Velm.Animator")

bool AnimatorStateInfo::IsName(const std::string& stateName) const {
    // An info without a state has hashes of 0, which a real name might also hash to; the empty
    // name rules out that match.
    if (name.empty()) return false;
    int hash = AnimationNameHash(stateName);
    return hash == shortNameHash || hash == fullPathHash;
}

int Animator::StringToHash(const std::string& name) {
    return AnimationNameHash(name);
}

// Controller and state

std::shared_ptr<const AnimatorController> Animator::runtimeAnimatorController() {
    EnsureController();
    return controller_;
}

// From here on the `controller` field is ignored, even if the value given is null.
void Animator::runtimeAnimatorController(std::shared_ptr<const AnimatorController> value) {
    controller_ = std::move(value);
    loaded_ = true;
    explicitController_ = true;
    bindings_.Clear();
    Restart();
}

// Loads on first use and again when the `controller` field has changed, unless a controller was
// set in code. A failed load also counts as loaded, so it is not tried again until the name
// changes. Callers may use controller_, values_ and layers_ only after this returned true, and a
// call can restart all states.
bool Animator::EnsureController(bool warn) {
    if (!loaded_ || (!explicitController_ && loadedName_ != controller)) {
        loaded_ = true;
        loadedName_ = controller;
        controller_ = controller.empty() ? nullptr : AnimationLibrary::LoadController(controller);
        bindings_.Clear();
        Restart();
    }
    if (!controller_) {
        if (warn)
            WarnOnce("controller",
                     std::string(LOG_TAG) + "'" + sceneObject().name() + "' has no controller to play");
        return false;
    }
    return true;
}

// Rebuilds values_ and layers_ so that index i in each matches parameter or layer i of the
// controller. The counter goes up even without a controller, so a step interrupted by an event
// handler notices that its layers are gone.
void Animator::Restart() {
    ++generation_;
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters)
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& layer : controller_->layers)
        layers_.push_back({layer.defaultState, 0.0, true});
}

// Only drops the found targets; the next pose looks them up again by path.
void Animator::Rebind() {
    bindings_.Clear();
}

void Animator::OnEnable() {
    AnimationSystem::Register(*this);
    // The first enable skips this, so parameters set before it on a controller that is already
    // loaded survive.
    if (disabledOnce_ && !keepAnimatorStateOnDisable && loaded_) Restart();
    EnsureController(false);  // reads the controller file now; a missing controller is reported when used
}

void Animator::OnDisable() {
    AnimationSystem::Unregister(*this);
    disabledOnce_ = true;
}

// Parameters

Animator::ParameterValue* Animator::Find(int id, Access access) {
    // Shared by all setters and getters: turns a hash into a value slot, or null with one warning
    // when the controller, the parameter or the right type is missing. Setters then change nothing
    // and getters return 0 or false.
    if (!EnsureController()) return nullptr;
    int index = controller_->FindParameter(id);
    if (index < 0) {
        WarnOnce("parameter " + std::to_string(id), std::string(LOG_TAG) + "Parameter hash " +
                                                        std::to_string(id) + " does not exist on '" +
                                                        sceneObject().name() + "'");
        return nullptr;
    }
    const AnimatorControllerParameter& p = controller_->parameters[static_cast<std::size_t>(index)];
    using T = AnimatorControllerParameterType;
    bool fits = false;
    switch (access) {
        case Access::Float:
            fits = p.type == T::Float;
            break;
        case Access::Int:
            fits = p.type == T::Int;
            break;
        case Access::Bool:
            // A trigger is stored as a bool, so GetBool can read a pending one and SetBool can set
            // or clear it.
            fits = p.type == T::Bool || p.type == T::Trigger;
            break;
        case Access::Trigger:
            fits = p.type == T::Trigger;
            break;
    }
    if (!fits) {
        static constexpr const char* kAccessNames[] = {"Float", "Int", "Bool", "Trigger"};
        WarnOnce("type " + std::to_string(id),
                 std::string(LOG_TAG) + "Parameter '" + p.name + "' of '" + sceneObject().name() + "' is a " +
                     platform::ToString(p.type) + ", not a " + kAccessNames[static_cast<int>(access)]);
        return nullptr;
    }
    // Points into values_, so it must be used at once: a restart clears that vector.
    return &values_[static_cast<std::size_t>(index)];
}

void Animator::SetFloat(int id, float value) {
    if (auto* v = Find(id, Access::Float)) v->f = value;
}
void Animator::SetInteger(int id, int value) {
    if (auto* v = Find(id, Access::Int)) v->i = value;
}
void Animator::SetBool(int id, bool value) {
    if (auto* v = Find(id, Access::Bool)) v->b = value;
}
void Animator::SetTrigger(int id) {
    if (auto* v = Find(id, Access::Trigger)) v->b = true;
}
void Animator::ResetTrigger(int id) {
    if (auto* v = Find(id, Access::Trigger)) v->b = false;
}
float Animator::GetFloat(int id) {
    auto* v = Find(id, Access::Float);
    return v != nullptr ? v->f : 0.0f;
}
int Animator::GetInteger(int id) {
    auto* v = Find(id, Access::Int);
    return v != nullptr ? v->i : 0;
}
bool Animator::GetBool(int id) {
    auto* v = Find(id, Access::Bool);
    return v != nullptr && v->b;
}

// States

int Animator::layerCount() {
    return EnsureController() ? static_cast<int>(layers_.size()) : 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) {
    AnimatorStateInfo info;
    if (!EnsureController()) return info;
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) {
        WarnOnce("layer " + std::to_string(layerIndex), std::string(LOG_TAG) + "Invalid layer index " +
                                                            std::to_string(layerIndex) + " on '" +
                                                            sceneObject().name() + "'");
        return info;
    }
    const LayerPlay& play = layers_[static_cast<std::size_t>(layerIndex)];
    const AnimatorState& state = controller_->layers[static_cast<std::size_t>(layerIndex)]
                                     .states[static_cast<std::size_t>(play.state)];
    info.name = state.name;
    info.shortNameHash = state.nameHash;
    info.fullPathHash = state.fullPathHash;
    info.length = state.length();
    // Time is not wrapped: 2.5 seconds into a 2 second clip gives 1.25, on looping and other
    // states alike.
    info.normalizedTime = static_cast<float>(play.time / state.length());
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

bool Animator::HasState(int layerIndex, int stateId) {
    if (!EnsureController() || layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return false;
    for (const auto& s : controller_->layers[static_cast<std::size_t>(layerIndex)].states)
        if (s.nameHash == stateId || s.fullPathHash == stateId) return true;
    return false;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

// A negative layer searches the layers in order and the first match wins; the hash may be of the
// short or the full name. The pose is not written here but by the next ApplyPose, which is in the
// same frame when an event handler made the call.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!EnsureController()) return;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        if (layer >= 0 && static_cast<std::size_t>(layer) != li) continue;
        const auto& states = controller_->layers[li].states;
        for (std::size_t si = 0; si < states.size(); ++si) {
            if (states[si].nameHash != stateNameHash && states[si].fullPathHash != stateNameHash) continue;
            // A negative, infinite or NaN start time becomes 0.
            EnterState(li, static_cast<int>(si),
                       std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0);
            return;
        }
    }
    WarnOnce("play " + std::to_string(stateNameHash),
             std::string(LOG_TAG) + "State hash " + std::to_string(stateNameHash) +
                 " could not be found on '" + sceneObject().name() + "'");
}

// The one place where a layer changes state, for Play and transitions alike. The normalised time
// becomes seconds: 0.5 in a 2 second state starts at 1.0. Marking it fresh lets an event lying
// exactly on the start time be sent in the next stretch.
void Animator::EnterState(std::size_t layerIndex, int state, float normalizedTime) {
    ++generation_;
    LayerPlay& play = layers_[layerIndex];
    play.state = state;
    play.time = static_cast<double>(normalizedTime) *
                controller_->layers[layerIndex].states[static_cast<std::size_t>(state)].length();
    play.fresh = true;
}

// The step

void Animator::Advance(float deltaTime) {
    if (!EnsureController()) return;
    double step = static_cast<double>(deltaTime) * static_cast<double>(speed_);
    if (!(step >= 0)) step = 0;  // playing backwards is not supported; NaN stands still
    // An event handler may destroy this animator; after that no member may be touched, not even to
    // end the loop.
    Ref<Component> self(this);
    // The size is read anew each turn because a handler may have swapped in a controller with
    // fewer layers.
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        AdvanceLayer(li, step);
        if (!self) return;
    }
    ApplyPose();
}

void Animator::AdvanceLayer(std::size_t layerIndex, double deltaTime) {
    std::shared_ptr<const AnimatorController> held = controller_;  // an event may replace it
    const AnimatorControllerLayer& layer = held->layers[layerIndex];
    // This reference is valid only until the events are sent, since a restart in a handler clears
    // layers_; the code below uses the local copies instead.
    LayerPlay& play = layers_[layerIndex];
    const int stateIndex = play.state;
    const AnimatorState& state = layer.states[static_cast<std::size_t>(stateIndex)];
    const double from = play.time;
    const double to = from + deltaTime * static_cast<double>(state.speed);
    const bool includeFrom = play.fresh;
    // Stored before the events go out, so handlers read the new time and a Play from a handler is
    // not overwritten afterwards.
    play.time = to;
    play.fresh = false;

    // The counter covers all layers, so a handler's Play on another layer also ends this layer's
    // step. Past the check, controller_ is still the held one, which keeps the parameter indices
    // below valid for values_.
    const std::uint64_t generation = generation_;
    Ref<Component> self(this);
    events_.Send(state.clip, state.loop, from, to, includeFrom, self);
    // An event handler that moved this animator on (Play, a new controller, a restart) has the last word.
    if (!self || generation_ != generation) return;

    // Exit times here are measured against the state now playing, whichever it is.
    for (const auto& t : layer.anyStateTransitions) {
        if (!t.canTransitionToSelf && t.destinationState == stateIndex) continue;
        if (ConditionsHold(t) && (!t.hasExitTime || ExitReached(t, state, from, to, includeFrom))) {
            Take(layerIndex, t);
            return;
        }
    }
    for (const auto& t : state.transitions) {
        if (ConditionsHold(t) && (!t.hasExitTime || ExitReached(t, state, from, to, includeFrom))) {
            Take(layerIndex, t);
            return;
        }
    }
}

// All conditions must hold. With an exit time and no conditions this is true, leaving the decision
// to ExitReached.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    if (transition.conditions.empty() && !transition.hasExitTime) return false;  // would fire every frame
    for (const auto& c : transition.conditions) {
        const ParameterValue& v = values_[static_cast<std::size_t>(c.parameter)];
        bool isInt = controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
                     AnimatorControllerParameterType::Int;
        // Both number types are compared as float; for a bool or trigger this value is unused, as
        // If and IfNot read v.b.
        float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Tests the stretch from `from` to `to`, in seconds of the state's own time. Looping with exit
// 0.75, a stretch of 0.5 to 0.9 loops reaches it, while 0.9 to 1.1 does not because the next
// chance is 1.75.
bool Animator::ExitReached(const AnimatorStateTransition& transition, const AnimatorState& state, double from,
                           double to, bool includeFrom) const {
    double length = state.length();
    double nFrom = from / length;
    double nTo = to / length;
    double exit = transition.exitTime;
    // This stays true once passed, so conditions may come to hold later. In the looping case below
    // they must hold in the very frame of the crossing.
    if (!state.loop || exit >= 1) return nTo >= exit;
    // Below 1 on a looping state: reached when this stretch crosses exit + k for a whole k.
    double k = std::max(std::ceil(nFrom - exit), 0.0);
    // An exit point exactly on the start belonged to the previous stretch, so it counts only when
    // the state was just entered; otherwise the next loop's point is tried.
    if (!includeFrom && exit + k <= nFrom) k += 1;
    return exit + k <= nTo;
}

// Clears just the triggers this transition tested; others stay set until a transition uses them or
// ResetTrigger is called. Time played past the exit point is not carried into the new state.
void Animator::Take(std::size_t layerIndex, const AnimatorStateTransition& transition) {
    for (const auto& c : transition.conditions) {
        const auto& p = controller_->parameters[static_cast<std::size_t>(c.parameter)];
        if (p.type == AnimatorControllerParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)].b = false;
    }
    EnterState(layerIndex, transition.destinationState, transition.offset);
}

// Runs after all layers have stepped, so a transition shows its destination in the same frame.
// Layers are written in order without blending: where two animate the same property, the later one
// wins. A state without a clip leaves the object as it is.
void Animator::ApplyPose() {
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const LayerPlay& play = layers_[li];
        const AnimatorState& state = controller_->layers[li].states[static_cast<std::size_t>(play.state)];
        if (!state.clip) continue;
        bindings_.Apply(state.clip, transform(), ClipSampleTime(*state.clip, state.loop, play.time));
    }
}

// Keys are kept for the life of this animator, across controller changes, so a bad call made every
// frame logs once.
void Animator::WarnOnce(const std::string& key, const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(text, this);
}

}  // namespace platform
