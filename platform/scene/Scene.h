#pragma once
// A loaded scene: its name, the file it came from and its root objects, in order.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace platform {

class Scene {
  public:
    Scene(std::string name, std::string path, int handle)
        : name_(std::move(name)), path_(std::move(path)), handle_(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    void isLoaded(bool value) { loaded_ = value; }

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    std::vector<SceneObject*> GetRootGameObjects() const;

    // Engine bookkeeping.
    void AddRoot(std::unique_ptr<SceneObject> root, std::size_t index = SIZE_MAX);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject& root);
    // Moves every root marked as leaving to the end of `out`, keeping the order of the rest.
    template <class Owned>
    void DetachLeavingRoots(std::vector<Owned>& out) {
        detail::MoveOutLeaving(roots_, out);
    }

  private:
    friend class World;
    std::string name_;
    std::string path_;
    int handle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool detachPending_ = false;  // a destroy batch is collecting roots to detach
};

}  // namespace platform
