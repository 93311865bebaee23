#include "platform/core/Object.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), life_(std::make_shared<detail::ObjectLife>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace platform
