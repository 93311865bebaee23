/*
 * Keeps the data assets in one process-wide store that owns them. Creating or adopting an asset
 * puts it there, and it stays until it is destroyed singly or the registered static reset empties
 * the store.
 */
#include "platform/scene/Asset.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/StaticReset.h"

namespace platform {

void Asset::Reflect(TypeBuilder<Asset>&) {}
VELM_DEFINE_TYPE(Asset, "Velm.ScriptableObject")

namespace {
std::vector<std::unique_ptr<Asset>>& Store() {
    static std::vector<std::unique_ptr<Asset>> store;
    return store;
}
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { Asset::DestroyAll(); });
}  // namespace

Asset& Asset::CreateInstance(const TypeInfo& type) {
    // The IsA check is what makes the static_cast below valid.
    if (!type.IsA(Asset::StaticType()) || !type.IsCreatable())
        throw std::logic_error("cannot create " + type.fullName() + " as a data asset");
    std::unique_ptr<Object> created = type.Create();
    Asset& ref = Adopt(std::unique_ptr<Asset>(static_cast<Asset*>(created.release())));
    ref.OnAfterLoad();
    return ref;
}

Asset& Asset::Adopt(std::unique_ptr<Asset> asset) {
    Store().push_back(std::move(asset));
    return *Store().back();
}

void Asset::DestroyAsset(Asset& asset) {
    auto& store = Store();
    auto it = std::find_if(store.begin(), store.end(), [&](const auto& a) { return a.get() == &asset; });
    if (it == store.end()) return;
    // Ownership is taken out before the erase, which would otherwise delete the asset before
    // MarkDead() runs. An asset not in the store is ignored.
    auto owned = std::move(*it);
    store.erase(it);
    owned->MarkDead();
}

void Asset::DestroyAll() {
    // Emptied through a local, so an asset destructor that reaches the store finds it empty rather
    // than half cleared.
    auto store = std::move(Store());
    Store().clear();
    store.clear();
}

}  // namespace platform
