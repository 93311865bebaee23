#pragma once
// The engine facilities a running game needs, created together and joined to the world's frame
// in the order their phases expect: input before the UI's click handling, physics, animation,
// audio, and the renderer last. Destroying the bundle takes them out of the frame again.

#include <memory>

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/SaveNotice.h"
#include "platform/ui/UiSystem.h"

namespace platform {

class Renderer;

class EngineSystems {
  public:
    // `renderer` may be null (headless); the bundle does not own it.
    EngineSystems(InputSource& input, AudioOutput audio, Renderer* renderer = nullptr);
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    PhysicsWorld& physics() { return *physics_; }
    AnimationSystem& animation() { return *animation_; }
    AudioSystem& audio() { return *audio_; }
    InputSystem& input() { return *input_; }

  private:
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    Renderer* renderer_;
    // Where something is drawn, a failing store is said on screen.
    std::unique_ptr<SaveNotice> saveNotice_;
};

}  // namespace platform
