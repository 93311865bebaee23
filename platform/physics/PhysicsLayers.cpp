/*
 * Claims the project's two layer slots by name, leaving a slot that holds a different name
 * untouched.
 */
#include "platform/physics/PhysicsLayers.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"

namespace platform {

namespace {
void Name(int slot, const char* name) {
    std::string present = Layers::LayerToName(slot);
    // A matching name is accepted quietly, so creating a second world in the same run logs no
    // error here.
    if (present == name) return;
    if (!present.empty()) {
        Log::Error(Physics::LOG_TAG, "Layer " + std::to_string(slot) + " is named \"" + present +
                                         "\"; the physics layer \"" + name + "\" needs that slot.");
        return;
    }
    Layers::SetName(slot, name);
}
}  // namespace

void PhysicsLayers::NameProjectLayers() {
    Name(NoCollision, NoCollisionName);
    Name(Floor, FloorName);
}

}  // namespace platform
