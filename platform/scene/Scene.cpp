/*
 * Lists, adds and detaches a scene's root objects; ownership comes in through AddRoot and leaves
 * through DetachRoot.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace platform {

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> result;
    result.reserve(roots_.size());
    for (const auto& r : roots_)
        result.push_back(r.get());
    return result;
}

// An index at or past the end appends, which is what the default SIZE_MAX relies on.
void Scene::AddRoot(std::unique_ptr<SceneObject> root, std::size_t index) {
    root->AttachToScene(this);
    if (index >= roots_.size())
        roots_.push_back(std::move(root));
    else
        roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
}

// Returns null if `root` isn't a root here. The detached object keeps its scene pointer until it
// is attached elsewhere.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace platform
