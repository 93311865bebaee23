/*
 * Walks scene hierarchies to build full names, set layers and tags, and find descendants, and also
 * destroys objects and compares positions. Names are built by going up the parent links; the other
 * walks go down from the object given.
 */
#include "framework/util/SceneObjectExtensions.h"

#include <vector>

#include "platform/device/Screen.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Extensions {

std::string GetFullName(const platform::SceneObject& gob, char separator) {
    // Parent links lead only upwards, so the path is gathered from the object to the root and then
    // read in reverse.
    std::vector<const platform::SceneObject*> path;
    for (const platform::SceneObject* o = &gob; o != nullptr; o = o->parent())
        path.push_back(o);
    std::string name;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        name += separator;
        name += (*it)->name();
    }
    return name;
}

std::string GetFullName(const platform::Component& bhv, char separator) {
    return GetFullName(bhv.sceneObject(), separator);
}

void hardDestroyGameObject(platform::Ref<platform::SceneObject>& objectToDestroy) {
    if (platform::SceneObject* target = objectToDestroy.get()) {
        if (platform::Application::isPlaying())
            platform::Destroy(*target);
        else
            platform::DestroyImmediate(*target);
    }
    objectToDestroy = nullptr;
}

void SetLayerRecursively(platform::SceneObject& targ, int layer) {
    if (layer < 0 || layer > 31) platform::Log::Info("Layer: " + std::to_string(layer));
    targ.VisitPreOrder([layer](platform::SceneObject& o) {
        o.layer(layer);
        return true;
    });
}

void SetTagRecursively(platform::SceneObject& targ, const std::string& tag) {
    targ.VisitPreOrder([&tag](platform::SceneObject& o) {
        o.tag(tag);
        return true;
    });
}

// The search goes depth first: with matches at A/C/X and B/X, and A before B, A/C/X is returned
// although B/X is nearer.
platform::Transform* FindChildDeep(const platform::Transform& targ, const std::string& name) {
    if (platform::Transform* found = targ.Find(name)) return found;
    for (int i = 0; i < targ.childCount(); ++i)
        if (platform::Transform* found = FindChildDeep(targ.GetChild(i), name)) return found;
    return nullptr;
}

bool IsInfrontOf(const platform::Component& targ, const platform::Component& other, float distanceOffset) {
    const platform::Transform& from = other.transform();
    const platform::Vector3 offset = targ.transform().position() - from.position();
    // Only the part of the offset along forward counts: offset (3, 0, 2) with forward (0, 0, 1)
    // gives 2, which passes a distance of 1.5 but not 2.
    return platform::Vector3::Dot(offset, from.forward()) > distanceOffset;
}

}  // namespace Extensions
