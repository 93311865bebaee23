#include "platform/core/Object.h"

#include <atomic>
#include <map>
#include <mutex>

namespace platform {

namespace {
std::atomic<std::int64_t> nextInstanceId{1};

// Objects by instance id. Never freed: objects with static lifetime may unregister after every
// other static is gone.
struct LiveObjects {
    std::mutex mutex;
    std::map<std::int64_t, const Object*> byId;
};
LiveObjects& Live() {
    static auto* live = new LiveObjects();
    return *live;
}
}  // namespace

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), life_(std::make_shared<detail::ObjectLife>()) {
    LiveObjects& live = Live();
    std::lock_guard lock(live.mutex);
    live.byId.emplace_hint(live.byId.end(), instanceId_, this);
}

Object::~Object() {
    life_->alive = false;
    LiveObjects& live = Live();
    std::lock_guard lock(live.mutex);
    live.byId.erase(instanceId_);
}

std::vector<const Object*> Object::AllObjects() {
    LiveObjects& live = Live();
    std::lock_guard lock(live.mutex);
    std::vector<const Object*> all;
    all.reserve(live.byId.size());
    for (const auto& [id, object] : live.byId)
        all.push_back(object);
    return all;
}

}  // namespace platform
