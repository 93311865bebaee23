#pragma once
// An object in a scene (or in a template, outside any scene): name, tag, physics layer,
// active flag, a transform, ordered children and ordered components.
// "Scene object" is the one word for it: the design's prose and the class say it, and no data
// file stores the accessor (sceneObject()), the type name or the default name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/scene/FieldTraitsScene.h"

namespace platform {

class Component;
class Transform;
class Scene;

class SceneObject final : public Object {
    VELM_OBJECT(SceneObject, Object)

  public:
    explicit SceneObject(std::string name = "New Scene Object");
    ~SceneObject() override;
    VELM_POOLED_MEMORY(SceneObjects)

    // A new root object in the active scene.
    static SceneObject& Create(std::string name = "New Scene Object");
    // A new object that belongs to no scene (a template, or one being built); never wakes.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name = "New Scene Object");

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return *tag_; }
    void tag(std::string value);
    bool CompareTag(const std::string& value) const { return *tag_ == value; }

    // Physics layer index (0..31); see Layers for names.
    int layer() const { return layer_; }
    void layer(int value);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its ancestors.
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Adds a component of type T (T must be default-constructible). It wakes at once when the
    // object is active in a loaded scene.
    template <class T>
    T& AddComponent() {
        auto component = std::make_unique<T>();
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    Component& AddComponent(const TypeInfo& type);
    Component& AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Components are found in the order they were added; hierarchy searches are depth-first
    // pre-order. `includeInactive` also searches inactive objects and disabled components.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    Component* GetComponent(const TypeInfo& type) const;

    // Hierarchy (the transform offers the engine-style access to it).
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // Moves this object under `newParent` (null: a root of `scene`, or of its current scene).
    void SetParentObject(SceneObject* newParent, Scene* scene = nullptr);
    // Changes whenever an object moves to another parent (layouts that depend on parents look).
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }

    // Visits this object and its descendants depth-first pre-order; `visit` returns false to stop.
    template <class F>
    bool VisitPreOrder(F&& visit, bool includeInactive = true);

    // Engine bookkeeping.
    void AttachToScene(Scene* scene);  // sets the scene of this subtree
    bool destroying() const { return destroying_; }
    bool leaving() const { return leaving_; }
    void MarkDestroying() { destroying_ = true; }
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);
    // Moves every child marked as leaving to the end of `out` (unparented), keeping the order of the rest.
    template <class Owned>
    void DetachLeavingChildren(std::vector<Owned>& out);
    void AdoptChild(std::unique_ptr<SceneObject> child, std::size_t index);
    std::unique_ptr<Component> DetachComponent(Component& component);
    void ClearParentLink() { parent_ = nullptr; }

  private:
    friend class World;
    // Tags are few and shared by many objects: each is kept once, for the run.
    const std::string* tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool detachPending_ = false;  // a destroy batch is collecting children to detach
    bool leaving_ = false;        // a destroy batch detaches this object from its parent or scene
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    static inline std::uint64_t hierarchyVersion_ = 0;
};

namespace detail {
// Where to go on in `list` after `visited` (at `index` before its visit), when the visit may
// have added, removed or moved entries: after its current place, or at `index` if it is gone.
template <class T>
std::size_t IndexAfterVisit(const std::vector<std::unique_ptr<T>>& list, const T* visited,
                            std::size_t index) {
    if (index < list.size() && list[index].get() == visited) return index + 1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == visited) return i + 1;
    return index;
}

// Moves the objects of `list` marked as leaving to the end of `out`, in one pass.
template <class Owned>
void MoveOutLeaving(std::vector<std::unique_ptr<SceneObject>>& list, std::vector<Owned>& out) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->leaving())
            out.push_back(std::move(list[i]));
        else
            list[kept++] = std::move(list[i]);
    }
    list.resize(kept);
}
}  // namespace detail

template <class Owned>
void SceneObject::DetachLeavingChildren(std::vector<Owned>& out) {
    const std::size_t first = out.size();
    detail::MoveOutLeaving(children_, out);
    for (std::size_t i = first; i < out.size(); ++i)
        static_cast<SceneObject&>(*out[i]).parent_ = nullptr;
}

template <class F>
bool SceneObject::VisitPreOrder(F&& visit, bool includeInactive) {
    if (!includeInactive && !activeSelf_) return true;
    if (!visit(*this)) return false;
    // A visit may add, remove or move children; none is skipped for that.
    std::size_t i = 0;
    while (i < children_.size()) {
        SceneObject* child = children_[i].get();
        if (!child->VisitPreOrder(visit, includeInactive)) return false;
        i = detail::IndexAfterVisit(children_, child, i);
    }
    return true;
}

}  // namespace platform

#include "platform/scene/Component.h"

namespace platform {

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t != nullptr && c->IsAlive()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t != nullptr && c->IsAlive()) result.push_back(t);
    return result;
}

namespace detail {
template <class T>
bool ComponentMatches(Component& c, bool includeInactive) {
    if (!c.IsAlive()) return false;
    if (ComponentAs<T>(&c) == nullptr) return false;
    return includeInactive || c.enabled();
}
}  // namespace detail

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (const auto& c : o->components_)
            if (detail::ComponentMatches<T>(*c, true)) return ComponentAs<T>(c.get());
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    const_cast<SceneObject*>(this)->VisitPreOrder(
        [&](SceneObject& o) {
            for (const auto& c : o.components_) {
                if (detail::ComponentMatches<T>(*c, true)) {
                    found = ComponentAs<T>(c.get());
                    return false;
                }
            }
            return true;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !activeInHierarchy()) return result;
    const_cast<SceneObject*>(this)->VisitPreOrder(
        [&](SceneObject& o) {
            for (const auto& c : o.components_)
                if (detail::ComponentMatches<T>(*c, true)) result.push_back(ComponentAs<T>(c.get()));
            return true;
        },
        includeInactive);
    return result;
}

}  // namespace platform
