#pragma once
// The frame's animation phase: advances every enabled Animator and Animation by the frame's game
// time, in the order they were enabled. The program (or a test) creates one and adds it to the
// world; without one, animation players stand still.
//
//   platform::AnimationSystem animation;
//   platform::World::Get().AddSystem(animation);
//   ...
//   platform::World::Get().RemoveSystem(animation);

#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace platform {

class AnimationSystem final : public FrameSystem {
  public:
    AnimationSystem();
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The system alive now, or null.
    static AnimationSystem* current();

    void Animate() override;

    // Called by the players when they are enabled and disabled.
    static void Register(Component& player);
    static void Unregister(Component& player);
};

}  // namespace platform
