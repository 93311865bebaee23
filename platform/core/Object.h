#pragma once
// Base of everything the engine owns and hands out by weak reference:
// scene objects, components and data assets.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/HideFlags.h"
#include "platform/core/ObjectMemory.h"

namespace platform {

class TypeInfo;
struct AssetCensus;
class Object;

namespace detail {
// Shared between an object and every Ref to it. It outlives the object, so a Ref
// can tell that its target died without touching freed memory. It also holds what the object
// says about itself but the frame loop never reads (name, id, flags, census links), so that the
// object's own memory stays small and many objects' per-frame fields fit the cache together.
struct ObjectLife {
    std::atomic<std::uint32_t> holders{1};
    bool alive = true;
    HideFlags hideFlags = HideFlags::None;
    std::int64_t instanceId = 0;
    // The census list, in creation order.
    Object* censusPrev = nullptr;
    Object* censusNext = nullptr;
    std::string name;
};

// A counted hold on a life block (the object holds one, each Ref another): one pointer, where a
// shared_ptr would take two. Holds may be taken and dropped on any thread.
class LifeHandle {
  public:
    LifeHandle() = default;
    // A new block, held once.
    static LifeHandle Create();
    LifeHandle(const LifeHandle& other) noexcept : life_(other.life_) { Hold(); }
    LifeHandle(LifeHandle&& other) noexcept : life_(other.life_) { other.life_ = nullptr; }
    LifeHandle& operator=(const LifeHandle& other) noexcept {
        LifeHandle copy(other);
        std::swap(life_, copy.life_);
        return *this;
    }
    LifeHandle& operator=(LifeHandle&& other) noexcept {
        std::swap(life_, other.life_);
        return *this;
    }
    ~LifeHandle() { Drop(); }

    ObjectLife* get() const { return life_; }
    ObjectLife* operator->() const { return life_; }
    ObjectLife& operator*() const { return *life_; }
    explicit operator bool() const { return life_ != nullptr; }
    bool operator==(const LifeHandle& other) const { return life_ == other.life_; }
    bool operator==(std::nullptr_t) const { return life_ == nullptr; }
    void reset() noexcept {
        Drop();
        life_ = nullptr;
    }
    // How many handles hold the block (0 for an empty handle); a snapshot when other threads hold it.
    long use_count() const { return life_ != nullptr ? life_->holders.load(std::memory_order_relaxed) : 0; }

  private:
    explicit LifeHandle(ObjectLife* life) : life_(life) {}
    void Hold() const noexcept {
        if (life_ != nullptr) life_->holders.fetch_add(1, std::memory_order_relaxed);
    }
    void Drop() noexcept {
        if (life_ != nullptr && life_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(life_);
    }
    static void Free(ObjectLife* life) noexcept;
    ObjectLife* life_ = nullptr;
};
}  // namespace detail

class Object {
  public:
    Object();
    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects of one size and kind lie together in memory (see ObjectMemory.h).
    VELM_POOLED_MEMORY(OtherObjects)

    const std::string& name() const { return life_->name; }
    void name(std::string value) { life_->name = std::move(value); }

    // How tools show the object and whether an unload of unused assets may drop it.
    HideFlags hideFlags() const { return life_->hideFlags; }
    void hideFlags(HideFlags value) { life_->hideFlags = value; }

    // Unique for the run; never reused.
    std::int64_t GetInstanceID() const { return life_->instanceId; }

    // False once the engine has destroyed the object (its memory may still be held by a batch).
    bool IsAlive() const { return life_->alive; }

    // The engine's text form of the object.
    virtual std::string ToString() const { return life_->name; }

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
    // True when the object's run-time type is `type` or derives from it.
    bool IsA(const TypeInfo& type) const;

    const detail::LifeHandle& life() const { return life_; }

    // Every object that exists now (destroyed ones too until their memory is freed), in creation
    // order. For debug censuses: it walks every object under the census lock and copies.
    static std::vector<const Object*> AllObjects();
    // An asset adds its record (kind, name, memory size...) to a census; other objects add none.
    virtual void AddToCensus(AssetCensus& census) const { (void)census; }

  protected:
    // Marks the object dead for every Ref; called by the engine when it carries out a destroy.
    void MarkDead() { life_->alive = false; }
    friend class World;
    friend class Asset;

  private:
    friend struct ObjectCensus;
    detail::LifeHandle life_;
};

}  // namespace platform
