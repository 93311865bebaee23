/*
 * Copies object trees in two passes and places the copies in the world. The first pass builds the
 * objects and components and records each pair in the map; the second copies field values and
 * remaps references through that map. The public overloads share one routine, which clones,
 * attaches, places and finally wakes the copy.
 */
#include "platform/data/Instantiate.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

// Remaps references while copying; a copy never reads data or reports paths.
class CopyContext final : public FieldContext {
  public:
    explicit CopyContext(const CopyMap& map) : map_(map) {}
    void Error(const std::string& expected) override {
        Log::Error("Copy failed at " + path() + ": " + expected);
    }
    // An object outside the copied tree has no map entry, so a reference to it stays as it is and
    // the copy shares it with the original.
    Object* Remap(Object* original) override {
        auto it = map_.find(original);
        return it != map_.end() ? it->second : original;
    }

  private:
    const CopyMap& map_;
};

std::unique_ptr<SceneObject> CloneShape(const SceneObject& original, CopyMap& map,
                                        std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = SceneObject::CreateDetached(original.name());
    copy->tag(original.tag());
    copy->layer(original.layer());
    copy->SetActive(original.activeSelf());
    const Transform& from = original.transform();
    Transform& to = copy->transform();
    to.localPosition(from.localPosition());
    to.localRotation(from.localRotation());
    to.localScale(from.localScale());
    map[&original] = copy.get();
    map[&from] = &to;
    for (const auto& component : original.components()) {
        // The transform came with the new object and is already mapped, so adding it again would
        // make a second one.
        if (component.get() == &from || !component->IsAlive()) continue;
        const TypeInfo& type = component->GetType();
        if (!type.IsCreatable()) {
            Log::Error("Cannot copy " + component->ToString() + ": its type is not registered for copying",
                       component.get());
            // Without a map entry, references to the skipped component keep pointing at the
            // original.
            continue;
        }
        Component& made = copy->AddComponent(type);
        made.enabled(component->enabled());
        map[component.get()] = &made;
        pairs.emplace_back(component.get(), &made);
    }
    for (const auto& child : original.children()) {
        if (child->destroying() || !child->IsAlive()) continue;
        auto childCopy = CloneShape(*child, map, pairs);
        copy->AdoptChild(std::move(childCopy), SIZE_MAX);
    }
    return copy;
}

}  // namespace

std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, CopyMap* map) {
    CopyMap local;
    CopyMap& m = map != nullptr ? *map : local;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = CloneShape(original, m, pairs);
    // Fields wait until the whole tree is mapped, because a field may refer to an object or
    // component that is copied after its owner.
    CopyContext context(m);
    for (auto& [from, to] : pairs) {
        const std::string prefix = from->ToString() + ".";
        for (const FieldInfo* field : from->GetType().AllFields()) {
            context.path(prefix + field->name);
            field->copy(*from, *to, context);
        }
    }
    return copy;
}

namespace detail {

SceneObject& InstantiateInto(const SceneObject& original, CopyMap& map, Transform* parent,
                             const Vector3* position, const Quaternion* rotation, bool keepLocalPlacement) {
    auto copy = CloneTree(original, &map);
    copy->name(original.name() + "(Clone)");
    Vector3 worldPosition = position != nullptr ? *position : original.transform().position();
    Quaternion worldRotation = rotation != nullptr ? *rotation : original.transform().rotation();
    // Taken before the move below, which leaves `copy` empty.
    SceneObject& placed = *copy;
    // Attach first with the local values, then adjust to the world placement asked for.
    if (parent != nullptr)
        parent->sceneObject().AdoptChild(std::move(copy), SIZE_MAX);
    else
        World::Get().activeScene().AddRoot(std::move(copy));
    // Only position and rotation are set; the local scale stays as copied. With
    // `keepLocalPlacement` and no position given, the copied local values stand.
    if (position != nullptr || !keepLocalPlacement) {
        placed.transform().position(worldPosition);
        placed.transform().rotation(worldRotation);
    }
    // Waking comes last, so the copy is already attached and placed when it happens.
    if (placed.activeInHierarchy()) World::Get().OnActivationChanged(placed, true);
    return placed;
}

// The downcast holds because cloning maps each component to a component. The throw covers one that
// was skipped, such as a type that cannot be created.
Component& CounterpartIn(const CopyMap& map, const Component& original) {
    auto it = map.find(&original);
    if (it == map.end() || it->second == nullptr)
        throw std::logic_error("component " + original.ToString() + " has no counterpart in its copy");
    return static_cast<Component&>(*it->second);
}

}  // namespace detail

SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    CopyMap map;
    return detail::InstantiateInto(original, map, parent, &position, &rotation, false);
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent, bool keepLocalPlacement) {
    CopyMap map;
    return detail::InstantiateInto(original, map, parent, nullptr, nullptr, keepLocalPlacement);
}

}  // namespace platform
