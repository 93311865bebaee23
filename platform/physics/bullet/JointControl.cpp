/*
 * Forwards a joint's joining, leaving and setting changes to the physics scene; a setting change
 * just flags the entry, leaving the constraint work for later.
 */
#include "platform/physics/bullet/JointControl.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace platform::detail {

void JointControl::Join(Joint& joint) {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->scene().Add(joint);
}

void JointControl::Leave(Joint& joint) {
    entry_->scene->Remove(joint);
}

void JointControl::SettingsChanged() {
    entry_->dirty = true;
}

}  // namespace platform::detail
