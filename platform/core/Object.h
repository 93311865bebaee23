#pragma once
// Base of everything the engine owns and hands out by weak reference:
// scene objects, components and data assets.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/HideFlags.h"

namespace platform {

class TypeInfo;
struct AssetCensus;

namespace detail {
// Shared between an object and every Ref to it. It outlives the object, so a Ref
// can tell that its target died without touching freed memory.
struct ObjectLife {
    bool alive = true;
};
}  // namespace detail

class Object {
  public:
    Object();
    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }

    // How tools show the object and whether an unload of unused assets may drop it.
    HideFlags hideFlags() const { return hideFlags_; }
    void hideFlags(HideFlags value) { hideFlags_ = value; }

    // Unique for the run; never reused.
    std::int64_t GetInstanceID() const { return instanceId_; }

    // False once the engine has destroyed the object (its memory may still be held by a batch).
    bool IsAlive() const { return life_->alive; }

    // The engine's text form of the object.
    virtual std::string ToString() const { return name_; }

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
    // True when the object's run-time type is `type` or derives from it.
    bool IsA(const TypeInfo& type) const;

    const std::shared_ptr<detail::ObjectLife>& life() const { return life_; }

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
    // The census list, in creation order. Its links sit beside the vtable pointer, which
    // creation and destruction touch anyway.
    Object* censusPrev_ = nullptr;
    Object* censusNext_ = nullptr;
    std::shared_ptr<detail::ObjectLife> life_;
    std::int64_t instanceId_;
    std::string name_;
    HideFlags hideFlags_ = HideFlags::None;
};

}  // namespace platform
