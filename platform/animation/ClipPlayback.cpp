/*
 * Turns a clip and a play time into changes on scene objects. ClipSampleTime maps unbounded play
 * time into the clip, ClipBindings writes the curves' values at that time to targets it looked up
 * once, and AnimationEventSender calls the methods named by the events that a stretch of time
 * crossed. Handlers may destroy the owner, and with it a sender that is its member, so the sender
 * checks the owner after each call and returns without touching its members again.
 */
#include "platform/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {
// However long a frame, it never sends more than this many loops of events.
constexpr double kMaximumLoopsPerStretch = 1000;
}  // namespace

// For a 2 second clip, time 5 gives 1 when looping and 2 when not, and time 4 looping gives 2, not
// 0.
float ClipSampleTime(const AnimationClip& clip, bool loop, double time) {
    double length = clip.length;
    if (!(length > 0) || time <= 0) return 0;
    if (!loop) return static_cast<float>(std::min(time, length));
    double wrapped = std::fmod(time, length);
    // The end of a loop shows the last pose rather than the first one when it lands exactly there.
    if (wrapped == 0) wrapped = length;
    return static_cast<float>(wrapped);
}

// The first use of a clip finds one target per curve, at the same index; later calls reuse them.
// The root is not part of the key, so one set of bindings serves one root until it is cleared.
void ClipBindings::Apply(const std::shared_ptr<const AnimationClip>& clip, Transform& root, float time) {
    if (!clip) return;
    auto it = bound_.find(clip.get());
    if (it == bound_.end()) {
        Bound bound;
        // Holding the clip keeps its address from being reused by another clip, which would then
        // match this entry by pointer.
        bound.clip = clip;
        for (const auto& curve : clip->curves)
            bound.targets.emplace_back(curve.path.empty() ? &root : root.Find(curve.path));
        it = bound_.emplace(clip.get(), std::move(bound)).first;
    }
    const auto& targets = it->second.targets;
    for (std::size_t i = 0; i < clip->curves.size(); ++i) {
        Transform* target = targets[i].get();
        // The path was not found or the object is gone; the curve is skipped until the bindings
        // are cleared and looked up again.
        if (target == nullptr) continue;
        const AnimationCurve3& curve = clip->curves[i];
        Vector3 value = curve.Evaluate(time);
        switch (curve.property) {
            case AnimatedProperty::LocalPosition:
                target->localPosition(value);
                break;
            case AnimatedProperty::LocalRotation:
                target->localEulerAngles(value);
                break;
            case AnimatedProperty::LocalScale:
                target->localScale(value);
                break;
            case AnimatedProperty::Active: {
                bool active = value.x > 0.5f;
                // Compared first, so that SetActive runs only on a change and not every frame.
                if (target->sceneObject().activeSelf() != active) target->sceneObject().SetActive(active);
                break;
            }
        }
    }
}

// Sends the events in the stretch after `from` up to and including `to`; `includeFrom` adds `from`
// itself, so an event at 0 is sent when a state starts. Leaving the start out otherwise keeps an
// event on a frame boundary from being sent twice. The caller must keep the clip alive through the
// handlers.
void AnimationEventSender::Send(const std::shared_ptr<const AnimationClip>& clip, bool loop, double from,
                                double to, bool includeFrom, const Ref<Component>& owner) {
    if (!clip || clip->events.empty() || to < from) return;
    double length = clip->length;
    if (!(length > 0)) return;
    double firstLoop = loop ? std::floor(std::max(from, 0.0) / length) : 0;
    double lastLoop = loop ? std::floor(to / length) : 0;
    lastLoop = std::min(lastLoop, firstLoop + kMaximumLoopsPerStretch);
    // Looping a 2 second clip from 1.5 to 4.5 visits loops 0 to 2; an event at 1 falls at 1, 3 and
    // 5, and only 3 is sent. Without looping only loop 0 is visited.
    for (double n = firstLoop; n <= lastLoop; n += 1) {
        for (const AnimationEvent& event : clip->events) {
            double at = n * length + event.time;
            bool after = includeFrom ? at >= from : at > from;
            if (!after || at > to) continue;
            Call(*clip, event, owner);
            if (!owner) return;
        }
    }
}

// Calls the method on every component of the target object that has it. An empty path means the
// owner's own object.
void AnimationEventSender::Call(const AnimationClip& clip, const AnimationEvent& event,
                                const Ref<Component>& owner) {
    Component* animator = owner.get();
    if (animator == nullptr) return;
    SceneObject* target = &animator->sceneObject();
    if (!event.path.empty()) {
        Transform* found = animator->transform().Find(event.path);
        if (found == nullptr) {
            WarnOnce("path:" + event.path,
                     std::string(logTag_) + "AnimationEvent '" + event.functionName + "' of clip '" +
                         clip.name + "': no object at '" + event.path + "' below '" + target->name() + "'",
                     animator);
            return;
        }
        target = &found->sceneObject();
    }
    // The handlers may add or remove components; call those present now, while they live.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        if (c->IsAlive() && c->GetType().FindMethod(event.functionName) != nullptr)
            receivers.emplace_back(c.get());
    if (receivers.empty()) {
        WarnOnce("fn:" + event.functionName,
                 std::string(logTag_) + "AnimationEvent '" + event.functionName + "' of clip '" + clip.name +
                     "' has no receiver on '" + target->name() + "'",
                 animator);
        return;
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* c = receiver.get();
        if (c == nullptr) continue;
        const MethodInfo* method = c->GetType().FindMethod(event.functionName);
        // One handler's exception is logged and the remaining receivers are still called.
        try {
            method->invoke(*c, event.argument);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in animation event ") + event.functionName + " of " +
                           c->ToString() + ": " + e.what(),
                       c);
        }
        if (!owner) return;
    }
}

// The set's insert reports whether the key is new. The "path:" and "fn:" prefixes keep a path and
// a function of the same name apart.
void AnimationEventSender::WarnOnce(const std::string& key, const std::string& text, const Object* context) {
    if (!warned_.insert(key).second) return;
    Log::Warning(text, context);
}

}  // namespace platform
