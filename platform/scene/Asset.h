#pragma once
// A data asset: a typed object stored with the game (not a scene component), loaded by name
// from the resources or created empty in memory. Configured fields are registered like a
// component's.

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/scene/FieldTraitsScene.h"

namespace platform {

class Asset : public Object {
    VELM_OBJECT(Asset, Object)

  public:
    // After its fields were set from data (or it was created empty).
    virtual void OnAfterLoad() {}
    // Before its fields are written out.
    virtual void OnBeforeSave() {}

    // A new asset of type T with its fields at their defaults, kept until destroyed or the world resets.
    template <class T>
    static T& CreateInstance() {
        auto asset = std::make_unique<T>();
        T& ref = *asset;
        Adopt(std::move(asset));
        ref.OnAfterLoad();
        return ref;
    }
    static Asset& CreateInstance(const TypeInfo& type);

    // Takes ownership of an asset made elsewhere (resources, tests).
    static Asset& Adopt(std::unique_ptr<Asset> asset);
    // Destroys an asset now; refs to it read as none.
    static void DestroyAsset(Asset& asset);
    // Destroys every asset (a world reset).
    static void DestroyAll();
};

}  // namespace platform
