#pragma once
// The project's own physics layers and their default collisions.
//
// "NoCollision" (slot 8) collides with nothing but "Floor" (slot 9): the floor is marked by
// putting the ground objects on the "Floor" layer (the game also tags them "Floor"). Every other
// pair of layers collides until Physics::IgnoreLayerCollision says otherwise.

namespace platform {

class PhysicsLayers {
  public:
    static constexpr int NoCollision = 8;
    static constexpr int Floor = 9;
    static constexpr const char* NoCollisionName = "NoCollision";
    static constexpr const char* FloorName = "Floor";

    // Names the two slots (Layers) unless they already carry these names; a slot already
    // holding another name is left alone with an error. PhysicsWorld calls this when it is
    // created, so scene files may name the layers once a world exists.
    static void NameProjectLayers();
};

}  // namespace platform
