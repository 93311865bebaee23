/*
 * Plays one clip on an object by moving a clock through it, sending the events passed and applying
 * the pose. Being enabled registers the component with the animation system, and being disabled
 * takes it out; Advance does the work of a step. The clip is loaded by name through EnsureClip or
 * set from code, and either way a new clip drops the old bindings and rewinds.
 */
#include "platform/animation/Animation.h"

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void Animation::Reflect(TypeBuilder<Animation>& type) {
    type.Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("Play", static_cast<void (Animation::*)()>(&Animation::Play))
        .Method("Stop", &Animation::Stop)
        .Method("Rewind", &Animation::Rewind);
}
VELM_DEFINE_TYPE(Animation, "Velm.Animation")

std::shared_ptr<const AnimationClip> Animation::animationClip() {
    EnsureClip();
    return clip_;
}

void Animation::animationClip(std::shared_ptr<const AnimationClip> value) {
    clip_ = std::move(value);
    loaded_ = true;
    // From now on EnsureClip ignores the name field, so even a null clip set here stays.
    explicitClip_ = true;
    bindings_.Clear();
    Stop();
}

bool Animation::EnsureClip() {
    // The name is remembered even if loading gives no clip, so a bad name is not tried again on
    // each call.
    if (!loaded_ || (!explicitClip_ && loadedName_ != clip)) {
        loaded_ = true;
        loadedName_ = clip;
        clip_ = clip.empty() ? nullptr : AnimationLibrary::LoadClip(clip);
        bindings_.Clear();
        playing_ = false;
        Rewind();
    }
    return clip_ != nullptr;
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return playing_ && clip_ && (clipName == clip_->name || clipName == clip);
}

void Animation::Play() {
    if (!EnsureClip()) {
        if (!warnedNoClip_) {
            warnedNoClip_ = true;
            Log::Warning(LOG_TAG, "'" + sceneObject().name() + "' has no clip to play", this);
        }
        return;
    }
    if (playing_) return;
    // A clip of length 2 that ended at 2 restarts from 0; one disabled at 1.2 goes on from there.
    if (!clip_->loop && time_ >= clip_->length) Rewind();
    playing_ = true;
}

bool Animation::Play(const std::string& clipName) {
    EnsureClip();
    if (!clip_ || (clipName != clip && clipName != clip_->name)) return false;
    Play();
    return playing_;
}

void Animation::Stop() {
    playing_ = false;
    Rewind();
}

void Animation::Rewind() {
    time_ = 0;
    fresh_ = true;
}

void Animation::OnEnable() {
    AnimationSystem::Register(*this);
    if (playAutomatically && EnsureClip()) {
        Rewind();
        playing_ = true;
    }
}

void Animation::OnDisable() {
    AnimationSystem::Unregister(*this);
    // The time is kept, so a later Play can resume unless OnEnable rewinds first.
    playing_ = false;
}

void Animation::Advance(float deltaTime) {
    if (!playing_ || !clip_) return;
    // A handler may replace clip_ during the send; this share keeps the clip alive and allows the
    // comparison afterwards.
    std::shared_ptr<const AnimationClip> held = clip_;
    double step = deltaTime > 0 ? static_cast<double>(deltaTime) : 0.0;
    const double from = time_;
    double to = from + step;
    // At time 1.9 of 2, a step of 0.3 ends at 2, not 2.2. A looping clip's time is not wrapped
    // here.
    if (!held->loop && to >= held->length) to = held->length;
    // True just for the first step after a rewind. Steps 0 to 0.1 and 0.1 to 0.2 share the point
    // 0.1, which the second must not count again.
    const bool includeFrom = fresh_;
    // Stored before the events go out, so that a rewind or stop by a handler is not overwritten.
    time_ = to;
    fresh_ = false;

    Ref<Component> self(this);
    events_.Send(held, held->loop, from, to, includeFrom, self);
    // A handler may have destroyed this component, so self is tested before any member is read.
    if (!self || clip_ != held) return;
    // A handler that rewound or stopped the clip has the last word on the pose too.
    bindings_.Apply(held, transform(), ClipSampleTime(*held, held->loop, time_));
    // Reads time_ again instead of the local value: a handler that rewound at the end keeps the
    // clip playing.
    if (!held->loop && time_ >= held->length) playing_ = false;
}

}  // namespace platform
