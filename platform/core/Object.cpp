#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/SpinLock.h"

namespace platform {

namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}  // namespace

// Every live object, as a list threaded through the objects' life blocks: joining and leaving cost
// two pointer writes under a lock that is all but never contended (objects are made and freed on
// the main thread; the lock only keeps a census taken elsewhere from reading a half-linked list).
// Never destroyed: objects with static lifetime may leave after every other static is gone.
struct ObjectCensus {
    std::atomic_flag busy;
    Object* first = nullptr;
    Object* last = nullptr;

    void Join(Object& object) {
        const detail::SpinLockGuard lock(busy);
        object.life_->censusPrev = last;
        if (last != nullptr)
            last->life_->censusNext = &object;
        else
            first = &object;
        last = &object;
    }
    void Leave(Object& object) {
        const detail::SpinLockGuard lock(busy);
        const detail::ObjectLife& life = *object.life_;
        if (life.censusPrev != nullptr)
            life.censusPrev->life_->censusNext = life.censusNext;
        else
            first = life.censusNext;
        if (life.censusNext != nullptr)
            life.censusNext->life_->censusPrev = life.censusPrev;
        else
            last = life.censusPrev;
    }
};

namespace {
ObjectCensus& Census() {
    static auto* census = new ObjectCensus();
    return *census;
}
}  // namespace

namespace detail {

LifeHandle LifeHandle::Create() {
    void* memory = AllocateObjectMemory(sizeof(ObjectLife), MemoryPool::Lives);
    return LifeHandle(new (memory) ObjectLife());
}

void LifeHandle::Free(ObjectLife* life) noexcept {
    life->~ObjectLife();
    FreeObjectMemory(life, sizeof(ObjectLife), MemoryPool::Lives);
}

}  // namespace detail

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name) : life_(detail::LifeHandle::Create()) {
    life_->instanceId = nextInstanceId++;
    life_->name = std::move(name);
    Census().Join(*this);
}

Object::~Object() {
    life_->alive = false;
    Census().Leave(*this);
}

std::vector<const Object*> Object::AllObjects() {
    ObjectCensus& census = Census();
    std::vector<const Object*> all;
    const detail::SpinLockGuard lock(census.busy);
    for (const Object* o = census.first; o != nullptr; o = o->life_->censusNext)
        all.push_back(o);
    return all;
}

}  // namespace platform
