/*
 * Builds the engine's systems and registers them with the global world, so that each world step
 * runs them. The world is given references to objects this bundle owns, so the bundle must outlive
 * any stepping that uses them. Without a renderer, neither drawing nor the save notice is set up.
 */
#include "platform/runtime/EngineSystems.h"

#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace platform {

EngineSystems::EngineSystems(InputSource& input, AudioOutput audio, Renderer* renderer)
    : input_(std::make_unique<InputSystem>(input)),
      ui_(std::make_unique<UiSystem>()),
      physics_(std::make_unique<PhysicsWorld>()),
      animation_(std::make_unique<AnimationSystem>()),
      audio_(std::make_unique<AudioSystem>(audio)),
      renderer_(renderer) {
    World& world = World::Get();
    world.AddSystem(*input_);
    world.AddSystem(*ui_);
    world.AddSystem(*physics_);
    world.AddSystem(*animation_);
    world.AddSystem(*audio_);
    if (renderer_ != nullptr) world.AddSystem(*renderer_);
    if (renderer_ != nullptr) saveNotice_ = std::make_unique<SaveNotice>();
}

// Unregisters in reverse order; this body runs before the unique_ptr members are destroyed, so the
// world never keeps a reference to a dead system.
EngineSystems::~EngineSystems() {
    World& world = World::Get();
    if (renderer_ != nullptr) world.RemoveSystem(*renderer_);
    world.RemoveSystem(*audio_);
    world.RemoveSystem(*animation_);
    world.RemoveSystem(*physics_);
    world.RemoveSystem(*ui_);
    world.RemoveSystem(*input_);
}

}  // namespace platform
