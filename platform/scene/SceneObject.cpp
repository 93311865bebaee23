/*
 * Implements the object tree: an object owns its children and components, and refers back to its
 * parent and scene by plain pointers. Activation, adding a component and reparenting change the
 * tree first and then tell World, so its reactions see the new state. Reparenting takes the object
 * from its present owner, the parent or the scene, and hands it to the next one.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace platform {

void SceneObject::Reflect(TypeBuilder<SceneObject>&) {}
VELM_DEFINE_TYPE(SceneObject, "Velm.SceneObject")

namespace {
const std::string& InternedTag(std::string value) {
    static std::unordered_set<std::string> tags;
    // A node-based set keeps its elements in place when it rehashes, and nothing is erased here,
    // so objects can hold plain pointers to the tags.
    return *tags.insert(std::move(value)).first;
}
// Every new object's tag, looked up once.
const std::string* UntaggedTag() {
    static const std::string* untagged = &InternedTag("Untagged");
    return untagged;
}
}  // namespace

// The transform is attached directly, since AddComponent rejects transforms and would notify
// World.
SceneObject::SceneObject(std::string name) : Object(std::move(name)), tag_(UntaggedTag()) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->AttachTo(*this);
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, then components in reverse order of adding.
    children_.clear();
    // Popped one by one because a vector's own destruction promises no such order.
    while (!components_.empty())
        components_.pop_back();
}

void SceneObject::tag(std::string value) {
    if (*tag_ != value) tag_ = &InternedTag(std::move(value));
}

SceneObject& SceneObject::Create(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *object;
    World::Get().activeScene().AddRoot(std::move(object));
    return ref;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::make_unique<SceneObject>(std::move(name));
}

// A value outside the range is logged and the old layer stays: 31 is accepted, 32 is not.
void SceneObject::layer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                   this);
        return;
    }
    layer_ = value;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Under an inactive ancestor the object is inactive either way, so just its own flag changes
    // and World isn't told.
    bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
    activeSelf_ = value;
    if (parentActive && !destroying_) World::Get().OnActivationChanged(*this, value);
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
    // The static_cast below depends on this check, which also throws before anything is created.
    if (!type.IsA(Component::StaticType()) || !type.IsCreatable())
        throw std::logic_error("cannot add " + type.fullName() + " as a component");
    std::unique_ptr<Object> created = type.Create();
    std::unique_ptr<Component> component(static_cast<Component*>(created.release()));
    return AddComponent(std::move(component));
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get()) != nullptr)
        throw std::logic_error("a scene object has exactly one transform");
    Component& ref = *component;
    // Attached and stored before World is told, so code that runs on waking can already reach the
    // object and find the component.
    ref.AttachTo(*this);
    components_.push_back(std::move(component));
    World::Get().OnComponentAdded(ref);
    return ref;
}

// Returns the first match in order of adding, passing over components that are no longer alive.
Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->IsAlive() && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

void SceneObject::AttachToScene(Scene* scene) {
    VisitPreOrder([scene](SceneObject& o) {
        o.scene_ = scene;
        return true;
    });
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    // The scene pointer is left as it was; AdoptChild or AddRoot sets it next.
    owned->parent_ = nullptr;
    return owned;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, std::size_t index) {
    child->parent_ = this;
    // The subtree takes the parent's scene, which is null when the parent is a detached template.
    child->AttachToScene(scene_);
    if (index >= children_.size())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

std::unique_ptr<Component> SceneObject::DetachComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return nullptr;
    auto owned = std::move(*it);
    components_.erase(it);
    return owned;
}

void SceneObject::SetParentObject(SceneObject* newParent, Scene* scene) {
    if (newParent == parent_ && scene == nullptr) return;
    // Both are read before detaching, because the move changes the parent chain and the scene.
    bool wasActive = activeInHierarchy();
    Scene* oldScene = scene_;
    std::unique_ptr<SceneObject> self;
    if (parent_ != nullptr)
        self = parent_->DetachChild(*this);
    else if (scene_ != nullptr)
        self = scene_->DetachRoot(*this);
    // An object from CreateDetached has neither parent nor scene, so its owner is a pointer
    // elsewhere that can't be taken over here.
    if (!self) throw std::logic_error("cannot reparent " + name() + ": it is owned outside the scene graph");
    ++hierarchyVersion_;
    if (newParent != nullptr) {
        newParent->AdoptChild(std::move(self), SIZE_MAX);
    } else {
        // The given scene wins, then the one the object came from, then the active scene. With a
        // new parent, `scene` isn't used.
        Scene* target =
            scene != nullptr ? scene : (oldScene != nullptr ? oldScene : &World::Get().activeScene());
        target->AddRoot(std::move(self));
    }
    transform().MarkChanged();
    bool nowActive = activeInHierarchy();
    bool wasInScene = oldScene != nullptr;
    // World hears of a move that changes the active state or brings the object into a scene. Going
    // from an active parent to an inactive one reports false; between two active parents nothing
    // is reported.
    if (scene_ != nullptr && (wasActive != nowActive || !wasInScene)) {
        World::Get().OnActivationChanged(*this, nowActive);
    }
}

}  // namespace platform
