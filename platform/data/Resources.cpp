/*
 * Loads templates and data assets by name from JSON and keeps them in one cache, together with the
 * errors of loads that failed. A load tries the cache, then the recorded failures, and after that
 * reads the text, builds the object and stores it. Loads can nest, because a field may refer to
 * another resource; NestedDataLoad marks the inner ones, so the outermost call logs the gathered
 * errors. LoadText caches nothing. UnloadUnused goes by reference counts, while Clear drops the
 * cached objects regardless of them.
 */
#include "platform/data/Resources.h"

#include <map>
#include <memory>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/data/AssetReference.h"
#include "platform/data/AssetsFolder.h"
#include "platform/data/DataErrorContext.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectReader.h"

namespace platform {

namespace {

struct Cache {
    std::map<std::string, std::unique_ptr<SceneObject>> templates;
    // The map does not own the assets: a Ref reads as none once its asset is destroyed elsewhere,
    // so LoadAsset tests it before use.
    std::map<std::string, Ref<Asset>> assets;
    std::set<std::string> loading;  // guards against templates that contain themselves
    // Loads that failed, with their errors: reported once, not again for every instance.
    std::map<std::string, DataErrors> failedTemplates;
    std::map<std::string, DataErrors> failedAssets;
    DataErrors lastErrors;
    std::map<std::string, std::string> bundledTemplates;  // texts of open scene bundles
};

Cache& cache() {
    static Cache c;
    return c;
}

[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { Resources::Clear(); });

// Two dots anywhere refuse the name, so "rock..old" fails as well as "../rock". The loaders return
// none for a refused name without recording an error.
bool IsSafeName(const std::string& name) {
    // Names are looked up inside the assets folder only.
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}

// Has three outcomes: nullopt when there is no text, a JSON null when the text does not parse,
// else the document. Callers tell the second from a real document by `errors`, so that list must
// be empty on entry.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, DataErrors& errors) {
    auto text = AssetsFolder::ReadText(file);
    if (!text) return std::nullopt;
    auto doc = JsonText::Parse(*text, file.string(), errors);
    return doc ? std::move(*doc) : nlohmann::json();
}

// One line per failed load; a load inside a larger one leaves the reporting to that one.
void Report(const DataErrors& errors) {
    if (!errors.empty() && !NestedDataLoad::Active()) Log::Error(Summary(errors));
}

// Whether anything besides the object itself (and `cacheRefs` refs of the cache) holds a ref.
bool Referenced(const Object& object, long cacheRefs) {
    // The object itself accounts for one count. An asset held by the cache alone has 2, and 2 > 1
    // + 1 is false; one Ref outside makes it 3, and it counts as used.
    return object.life().use_count() > 1 + cacheRefs;
}

bool Keep(const Object& object) {
    return HasFlag(object.hideFlags(), HideFlags::DontUnloadUnusedAsset);
}

bool TemplateInUse(SceneObject& root) {
    bool used = false;
    root.VisitPreOrder([&](SceneObject& object) {
        used = Keep(object) || Referenced(object, 0);
        for (const auto& component : object.components())
            used = used || Referenced(*component, 0);
        return !used;
    });
    return used;
}

}  // namespace

const DataErrors& Resources::lastErrors() {
    return cache().lastErrors;
}

SceneObject* Resources::LoadTemplate(const std::string& name) {
    Cache& c = cache();
    if (auto it = c.templates.find(name); it != c.templates.end()) return it->second.get();
    c.lastErrors.clear();
    // A failed name is answered from this record until Clear, with the same errors put back into
    // lastErrors for the caller.
    if (auto it = c.failedTemplates.find(name); it != c.failedTemplates.end()) {
        c.lastErrors = it->second;
        return nullptr;
    }
    if (!IsSafeName(name)) return nullptr;
    // A template that leads back to itself arrives here while its first load is still running;
    // returning null ends the recursion.
    if (c.loading.count(name) != 0) {
        c.lastErrors.push_back({name, "", "a template that does not contain itself"});
        Report(c.lastErrors);
        return nullptr;
    }
    DataErrors errors;
    std::filesystem::path file = AssetsFolder::Resources() / (name + ".json");
    std::optional<nlohmann::json> doc;
    if (auto bundled = c.bundledTemplates.find(name); bundled != c.bundledTemplates.end()) {
        // Serves as a label in error messages; the text comes from the bundle, not from this path.
        file = "bundle:templates/" + name + ".json";
        doc = nlohmann::json::parse(bundled->second, nullptr, false);
        if (doc->is_discarded()) errors.push_back({file.string(), "", "well-formed JSON"});
    } else {
        doc = ReadJson(file, errors);
        if (doc && doc->is_object() && doc->contains("asset")) doc.reset();  // a data asset, not a template
    }
    // A missing file, or a data asset of this name, leads on to the templates folder. Malformed
    // text does not: doc then holds a value and `errors` is not empty.
    if (!doc && errors.empty()) {
        file = AssetsFolder::Templates() / (name + ".json");
        doc = ReadJson(file, errors);
    }
    // Found nowhere: lastErrors stays empty and no failure is recorded, so a later call looks on
    // disk again.
    if (!doc) return nullptr;
    std::unique_ptr<SceneObject> root;
    if (errors.empty()) {
        c.loading.insert(name);
        {
            // The scope ends before Report is called below, so an outermost load no longer counts
            // as nested when it logs.
            NestedDataLoad nested;
            ObjectReader reader(file.string());
            root = reader.Build(*doc, "");
            // Runs even when Build gave a tree along with errors, so one load gathers the errors
            // of both passes.
            if (root) reader.ApplyFields({root.get()}, true);
            errors = reader.errors();
        }
        c.loading.erase(name);
    }
    if (!errors.empty() || !root) {
        c.lastErrors = errors;
        c.failedTemplates[name] = errors;
        Report(errors);
        return nullptr;
    }
    SceneObject* result = root.get();
    c.templates[name] = std::move(root);
    return result;
}

Asset* Resources::LoadAsset(const std::string& name) {
    Cache& c = cache();
    if (auto it = c.assets.find(name); it != c.assets.end()) {
        if (it->second) return it->second.get();
        c.assets.erase(it);
    }
    c.lastErrors.clear();
    if (auto it = c.failedAssets.find(name); it != c.failedAssets.end()) {
        c.lastErrors = it->second;
        return nullptr;
    }
    if (!IsSafeName(name)) return nullptr;
    DataErrors errors;
    std::filesystem::path file = AssetsFolder::Resources() / (name + ".json");
    std::optional<nlohmann::json> doc = ReadJson(file, errors);
    if (!doc) return nullptr;
    if (errors.empty() && !(doc->is_object() && doc->contains("asset"))) return nullptr;  // a template
    Asset* result = nullptr;
    if (errors.empty()) {
        const auto& typeName = (*doc)["asset"];
        const TypeInfo* type =
            typeName.is_string() ? TypeRegistry::Instance().Find(typeName.get<std::string>()) : nullptr;
        if (type == nullptr || !type->IsA(Asset::StaticType()) || !type->IsCreatable()) {
            errors.push_back({file.string(), "asset", "a registered data asset type"});
        } else {
            std::unique_ptr<Object> made = type->Create();
            std::unique_ptr<Asset> asset(static_cast<Asset*>(made.release()));
            asset->name(name);
            struct AssetContext final : DataErrorContext {
                using DataErrorContext::DataErrorContext;
                // The inner load does not log while nested, so its errors are copied into this
                // asset's list before the error for the reference itself is added.
                Object* Resolve(const nlohmann::json& ref, Object* (*accept)(Object&)) override {
                    Object* found = ResolveAssetReference(ref).found;
                    if (found == nullptr) {
                        for (const auto& e : Resources::lastErrors())
                            errors().push_back(e);
                        Error("a reference {\"asset\": name} or {\"template\": name} that exists");
                        return nullptr;
                    }
                    return accept(*found);
                }
            } context(errors, file.string());
            // The conditional yields a copy, which the const reference keeps alive to the end of
            // the block. Without "fields" the asset keeps the values it was created with.
            const auto& fields = doc->contains("fields") ? (*doc)["fields"] : nlohmann::json::object();
            if (!fields.is_object())
                errors.push_back({file.string(), "fields", "an object of field values"});
            else {
                NestedDataLoad nested;
                for (auto it = fields.begin(); it != fields.end(); ++it) {
                    context.path("fields." + it.key());
                    const FieldInfo* field = type->FindField(it.key());
                    if (field == nullptr)
                        context.Error("a configuration field of " + type->simpleName());
                    else
                        field->read(*asset, it.value(), context);
                }
            }
            // After an error the unique_ptr still owns the asset and destroys it, so a partly
            // filled one is not handed out or cached.
            if (errors.empty()) {
                result = &Asset::Adopt(std::move(asset));
                result->OnAfterLoad();
                c.assets[name] = Ref<Asset>(result);
            }
        }
    }
    if (!errors.empty()) {
        c.lastErrors = errors;
        c.failedAssets[name] = errors;
        Report(errors);
        return nullptr;
    }
    return result;
}

void Resources::AddBundledTemplate(const std::string& name, std::string text) {
    cache().bundledTemplates[name] = std::move(text);
}

void Resources::RemoveBundledTemplate(const std::string& name) {
    cache().bundledTemplates.erase(name);
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (!IsSafeName(name)) return std::nullopt;
    // For "notes" this tries notes.txt, notes.json and then notes, so a name that brings its own
    // extension is found on the last try.
    for (const char* ext : {".txt", ".json", ""}) {
        auto text = AssetsFolder::ReadText(AssetsFolder::Resources() / (name + ext));
        if (text) return text;
    }
    return std::nullopt;
}

void Resources::Clear() {
    Cache& c = cache();
    // The cache is emptied before the trees are destroyed, so code run by their destructors cannot
    // find a tree that is going away.
    auto templates = std::move(c.templates);
    c.templates.clear();
    templates.clear();
    for (auto& [name, asset] : c.assets)
        if (asset) Asset::DestroyAsset(*asset);
    c.assets.clear();
    c.failedTemplates.clear();
    c.failedAssets.clear();
    c.lastErrors.clear();
    c.bundledTemplates.clear();
}

int Resources::UnloadUnused() {
    Cache& c = cache();
    int dropped = 0;
    for (auto it = c.assets.begin(); it != c.assets.end();) {
        Asset* asset = it->second.get();
        if (asset != nullptr && (Keep(*asset) || Referenced(*asset, 1))) {
            ++it;
            continue;
        }
        if (asset != nullptr) {
            Asset::DestroyAsset(*asset);
            ++dropped;
        }
        // An entry whose asset is already gone is erased too, but does not add to the count.
        it = c.assets.erase(it);
    }
    // The trees are destroyed after the loop, so refs held by a dropped template still count while
    // the others are checked, and the outcome does not depend on the order of names.
    std::vector<std::unique_ptr<SceneObject>> unused;
    for (auto it = c.templates.begin(); it != c.templates.end();) {
        if (TemplateInUse(*it->second)) {
            ++it;
            continue;
        }
        unused.push_back(std::move(it->second));
        it = c.templates.erase(it);
        ++dropped;
    }
    unused.clear();
    return dropped;
}

}  // namespace platform
