/*
 * Ties a component to its scene object and passes enabling and routines on to the global world.
 * AttachTo() has to come first: until then there is no owner, the component never counts as
 * active, and routines are refused.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace platform {

void Component::Reflect(TypeBuilder<Component>&) {}
VELM_DEFINE_TYPE(Component, "Velm.Component")

Component::Component() = default;
Component::~Component() = default;

void Component::AttachTo(SceneObject& owner) {
    owner_ = &owner;
    transform_ = &owner.transform();
    const TypeInfo& type = GetType();
    // Stays null when the object's real class is not the one GetType() describes, as for a
    // subclass that inherits its parent's type information.
    registeredType_ = std::type_index(typeid(*this)) == type.cppType() ? &type : nullptr;
}

void Component::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Reached only on a real change; before attachment the flag is just stored.
    if (owner_ != nullptr) World::Get().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy() && state_.awoken && IsAlive();
}

const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::CompareTag(const std::string& value) const {
    return owner_->CompareTag(value);
}

std::string Component::ToString() const {
    return (owner_ != nullptr ? owner_->name() : std::string()) + " (" + GetType().fullName() + ")";
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still start
    // routines. A refusal logs an error and returns an empty handle.
    if (owner_ == nullptr || !owner_->activeInHierarchy() || !IsAlive() || owner_->scene() == nullptr) {
        Log::Error("Routine couldn't be started because the game object '" +
                       (owner_ != nullptr ? owner_->name() : std::string()) + "' is inactive!",
                   this);
        return {};
    }
    return World::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    World::Get().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    World::Get().routines().StopAll(*this);
}

}  // namespace platform
