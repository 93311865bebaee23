#pragma once
// What the animation players share: sampling a clip onto the objects below the animated object,
// and sending the clip's events crossed by a stretch of play.

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace platform {

// The clip time shown at `time` seconds of play: wrapped for a looping clip, held at the end otherwise.
float ClipSampleTime(const AnimationClip& clip, bool loop, double time);

// Binds each curve of a clip to the object its path names (found once per clip) and sets its pose.
class ClipBindings {
  public:
    void Apply(const std::shared_ptr<const AnimationClip>& clip, Transform& root, float time);
    // Finds the objects again (after the hierarchy changed).
    void Clear() { bound_.clear(); }

  private:
    struct Bound {
        std::shared_ptr<const AnimationClip> clip;  // keeps the key's address unique
        std::vector<Ref<Transform>> targets;        // index for index with the clip's curves; none: missing
    };
    std::unordered_map<const AnimationClip*, Bound> bound_;
};

// Sends a clip's events to the components of the animated object (or of the descendant an event
// names), calling the data-callable method of that name on each that registers it.
class AnimationEventSender {
  public:
    explicit AnimationEventSender(const char* logTag) : logTag_(logTag) {}

    // Sends the events whose times fall in the stretch of play (from, to] seconds — [from, to] when
    // `includeFrom` — counting each loop of a looping clip. Stops when `owner` dies. The caller
    // holds `clip` (or the controller it belongs to) for the call: a handler may drop its own.
    void Send(const std::shared_ptr<const AnimationClip>& clip, bool loop, double from, double to,
              bool includeFrom, const Ref<Component>& owner);

  private:
    void Call(const AnimationClip& clip, const AnimationEvent& event, const Ref<Component>& owner);
    void WarnOnce(const std::string& key, const std::string& text, const Object* context);

    const char* logTag_;
    std::set<std::string> warned_;
};

}  // namespace platform
