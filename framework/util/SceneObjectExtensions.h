#pragma once
// Helpers over scene objects and components: full names, ensuring and copying components,
// layers and tags down a hierarchy, deep child search and "in front of" tests.

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Extensions {

// separator + root name, then separator + each name down to the object ("/Root/Child/Leaf").
std::string GetFullName(const platform::SceneObject& gob, char separator = '/');
std::string GetFullName(const platform::Component& bhv, char separator = '/');

// The object's first T, adding one (and calling `onNewComponent` with it) when there is none.
template <class T>
T& EnsureComponent(platform::SceneObject& obj, const std::function<void(T&)>& onNewComponent = {}) {
    if (T* existing = obj.GetComponent<T>()) return *existing;
    T& added = obj.AddComponent<T>();
    if (onNewComponent) onNewComponent(added);
    return added;
}
template <class T>
T& EnsureComponent(platform::Component& bhv, const std::function<void(T&)>& onNewComponent = {}) {
    return EnsureComponent<T>(bhv.sceneObject(), onNewComponent);
}

// A copy of `original` and its T; when the copy has none, an error, none, and the copy stays.
template <class T>
T* Instantiate(const platform::Object* /*o*/, const platform::SceneObject& original) {
    platform::SceneObject& copy = platform::Instantiate(original);
    if (T* component = copy.GetComponent<T>()) return component;
    platform::Log::Error("Object \"" + copy.ToString() + "\" does not have component \"" +
                         T::StaticType().fullName() + "\" attached");
    return nullptr;
}

// The same from the template of that name in the resources.
template <class T>
T* Instantiate(const platform::Object* o, const std::string& prefabName) {
    const platform::SceneObject* prefab = platform::Resources::LoadTemplate(prefabName);
    if (prefab == nullptr) {
        platform::Log::Error("Couldn't load prefab \"" + prefabName + "\" from resources");
        return nullptr;
    }
    return Instantiate<T>(o, *prefab);
}

// Destroys the object (at once when the application is not playing) and clears the reference.
void hardDestroyGameObject(platform::Ref<platform::SceneObject>& objectToDestroy);

// The layer of the object and all its descendants, inactive ones included; a layer outside
// 0..31 is also logged.
void SetLayerRecursively(platform::SceneObject& targ, int layer);
void SetTagRecursively(platform::SceneObject& targ, const std::string& tag);

// A direct child or name path first; otherwise each child's subtree in child order.
platform::Transform* FindChildDeep(const platform::Transform& targ, const std::string& name);

// True when `targ` lies more than `distanceOffset` in front of `other` along other's forward axis.
bool IsInfrontOf(const platform::Component& targ, const platform::Component& other,
                 float distanceOffset = 0.0f);

}  // namespace Extensions
