/*
 * Turns JSON object entries into detached scene objects in two passes. Build() creates the tree:
 * it clones a template or starts an empty object, then applies placement, components, children and
 * overrides, queueing field values in pending_. ApplyFields() has to follow once the roots exist,
 * because a field may refer to an object that is built later than its owner. Faults go to errors_
 * instead of being thrown, and reading carries on where it can, so one load reports many of them.
 */
#include "platform/data/ObjectReader.h"

#include <algorithm>
#include <cstdint>

#include "platform/data/AssetReference.h"
#include "platform/data/Instantiate.h"
#include "platform/data/JsonText.h"
#include "platform/data/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

using JsonText::Quote;

// An unknown name and a registered type that is not a component both give null, so callers report
// them alike.
const TypeInfo* FindComponentType(const std::string& name) {
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (type == nullptr || !type->IsA(Component::StaticType())) return nullptr;
    return type;
}

// Resolves references of pass two and reports errors with the reader's file and path.
class LoadContext final : public FieldContext {
  public:
    // The reader and the list of roots are held by reference, so both must outlive the context.
    LoadContext(ObjectReader& reader, const std::vector<SceneObject*>& roots, bool relative)
        : reader_(reader), roots_(roots), relative_(relative) {}

    void Error(const std::string& expected) override { reader_.Error(path(), expected); }

    // Tries "ref" first, then the asset and template forms, so "ref" decides when several are
    // present. Each failure reports one expectation at the current path and returns null. For
    // {"ref": "Player/Gun", "component": "Light"} with absolute paths, it finds the root "Player",
    // then "Gun" below it, then the Light on that object.
    Object* Resolve(const nlohmann::json& reference, Object* (*accept)(Object& found)) override {
        if (!reference.is_object()) {
            Error("a reference {\"ref\": path}, {\"asset\": name}, {\"template\": name} or null");
            return nullptr;
        }
        Object* found = nullptr;
        if (auto ref = reference.find("ref"); ref != reference.end()) {
            if (!ref->is_string()) {
                Error("a path of object names in \"ref\"");
                return nullptr;
            }
            SceneObject* object = FindByPath(roots_, ref->get<std::string>(), relative_);
            if (object == nullptr) {
                Error("an object at path \"" + ref->get<std::string>() + "\" in this file");
                return nullptr;
            }
            found = object;
            // Without "component" the reference means the scene object itself.
            if (auto comp = reference.find("component"); comp != reference.end()) {
                const TypeInfo* type =
                    comp->is_string() ? FindComponentType(comp->get<std::string>()) : nullptr;
                if (type == nullptr) {
                    Error("a registered component type in \"component\"");
                    return nullptr;
                }
                found = object->GetComponent(*type);
                if (found == nullptr) {
                    Error("a " + type->simpleName() + " on \"" + ref->get<std::string>() + "\"");
                    return nullptr;
                }
            }
        } else if (AssetReference named = ResolveAssetReference(reference);
                   named.kind != AssetReference::Kind::None) {
            found = named.found;
            if (found == nullptr) {
                const bool isAsset = named.kind == AssetReference::Kind::Asset;
                // The key has the same form as the one Build() uses, so a template that fails both
                // as an entry and as a reference lists its own errors once. The prefix keeps an
                // asset and a template of the same name apart.
                reader_.AddNestedErrors((isAsset ? "asset:" : "template:") + Quote(*named.name));
                Error(isAsset ? "a data asset named " + Quote(*named.name) + " under resources"
                              : "a template named " + Quote(*named.name));
                return nullptr;
            }
        } else {
            Error("a reference {\"ref\": path}, {\"asset\": name} or {\"template\": name}");
            return nullptr;
        }
        // The field's own check decides whether the object fits, and its result, not `found`, is
        // what the field receives.
        Object* accepted = accept(*found);
        if (accepted == nullptr) {
            Error("a reference to an object of the field's type");
            return nullptr;
        }
        return accepted;
    }

  private:
    ObjectReader& reader_;
    const std::vector<SceneObject*>& roots_;
    bool relative_;
};

}  // namespace

// Finds an object by slash-separated names. In relative mode the path starts below the first root
// and leaves out that root's name, so an empty path is the root itself. In absolute mode the first
// name selects a root: "A/B/C" picks root "A" and looks up "B/C" from its transform. When roots
// share a name, the first in the list wins. Null means nothing was found.
SceneObject* FindByPath(const std::vector<SceneObject*>& roots, const std::string& path,
                        bool relativeToFirstRoot) {
    if (roots.empty()) return nullptr;
    std::string rest = path;
    SceneObject* current = nullptr;
    if (relativeToFirstRoot) {
        current = roots[0];
        if (rest.empty()) return current;
    } else {
        std::string first = rest.substr(0, rest.find('/'));
        // A path without a slash names just a root; the rest becomes empty and that root is
        // returned below.
        rest = rest.find('/') == std::string::npos ? std::string() : rest.substr(rest.find('/') + 1);
        for (SceneObject* r : roots)
            if (r->name() == first) {
                current = r;
                break;
            }
        if (current == nullptr) return nullptr;
        if (rest.empty()) return current;
    }
    Transform* t = current->transform().Find(rest);
    return t != nullptr ? &t->sceneObject() : nullptr;
}

ObjectReader::ObjectReader(std::string file) : file_(std::move(file)) {}

void ObjectReader::Error(const std::string& path, const std::string& expected) {
    errors_.push_back({file_, path, expected});
}

// Copies whatever lastErrors() holds at this moment, so callers use it directly after the lookup
// that failed. They then add their own error for the place of use: three entries naming one broken
// template give its errors once and three errors of their own.
void ObjectReader::AddNestedErrors(const std::string& what) {
    // The faulty file's own errors come first, once, however often the file is used.
    if (!reportedNested_.insert(what).second) return;
    for (const auto& e : Resources::lastErrors())
        errors_.push_back(e);
}

// Reports each unknown key instead of stopping at the first. On false, Build() drops the whole
// entry, so a misspelled key never yields an object that silently lacks a setting.
bool ObjectReader::CheckKeys(const nlohmann::json& entry, const std::string& jsonPath,
                             std::initializer_list<const char*> keys) {
    bool ok = true;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
            Error(jsonPath + "." + it.key(), "one of the known keys of an object entry");
            ok = false;
        }
    }
    return ok;
}

// Returns null when the entry is not an object, has an unknown key or names a template that cannot
// be loaded. Other faults are reported and leave the value the object already had. The caller owns
// the result, which is complete only after ApplyFields() has run.
std::unique_ptr<SceneObject> ObjectReader::Build(const nlohmann::json& entry, const std::string& jsonPath) {
    if (!entry.is_object()) {
        Error(jsonPath, "an object entry");
        return nullptr;
    }
    std::unique_ptr<SceneObject> object;
    if (auto tmpl = entry.find("template"); tmpl != entry.end()) {
        // "overrides" is accepted only beside "template"; in a plain entry it counts as an unknown
        // key.
        if (!CheckKeys(entry, jsonPath,
                       {"template", "name", "active", "tag", "layer", "position", "rotation", "scale",
                        "overrides", "children", "components"}))
            return nullptr;
        SceneObject* source = tmpl->is_string() ? Resources::LoadTemplate(tmpl->get<std::string>()) : nullptr;
        if (source == nullptr) {
            AddNestedErrors("template:" + Quote(*tmpl));
            Error(jsonPath + ".template", "the name of a template under templates/ or resources/");
            return nullptr;
        }
        // Work goes on with a clone, so the changes this entry makes do not reach the loaded
        // template or its other instances.
        object = CloneTree(*source);
    } else {
        if (!CheckKeys(entry, jsonPath,
                       {"name", "active", "tag", "layer", "position", "rotation", "scale", "components",
                        "children"}))
            return nullptr;
        object = SceneObject::CreateDetached("New Scene Object");
    }
    // Without a "name", an instance keeps the template's name.
    if (auto name = entry.find("name"); name != entry.end()) {
        if (name->is_string())
            object->name(name->get<std::string>());
        else
            Error(jsonPath + ".name", "a string");
    }
    ReadPlacement(*object, entry, jsonPath);
    ReadComponents(*object, entry, jsonPath);
    ReadChildren(*object, entry, jsonPath);
    // Overrides come last so that their paths can also reach children and components this entry
    // has just added, and so that their field values are queued behind the others.
    if (entry.contains("overrides")) ReadOverrides(*object, entry, jsonPath);
    return object;
}

// Keys that are absent change nothing: a plain object keeps its defaults and a template instance
// keeps the template's values.
void ObjectReader::ReadPlacement(SceneObject& object, const nlohmann::json& entry,
                                 const std::string& jsonPath) {
    // The field readers report through a FieldContext; this one passes their errors to the reader
    // under the path set before each read.
    struct PathContext final : FieldContext {
        ObjectReader& reader;
        explicit PathContext(ObjectReader& r) : reader(r) {}
        void Error(const std::string& expected) override { reader.Error(path(), expected); }
    } context(*this);
    if (auto active = entry.find("active"); active != entry.end()) {
        if (active->is_boolean())
            object.SetActive(active->get<bool>());
        else
            Error(jsonPath + ".active", "a bool");
    }
    if (auto tag = entry.find("tag"); tag != entry.end()) {
        if (tag->is_string())
            object.tag(tag->get<std::string>());
        else
            Error(jsonPath + ".tag", "a string");
    }
    if (auto layer = entry.find("layer"); layer != entry.end()) {
        // Stays -1 for a bool, a fraction or another unsuitable value, so these end in the same
        // error as an index out of range. The unsigned test comes before the integer test because
        // the library counts unsigned numbers as integers too. The value 4294967297 would turn
        // into 1 as a 32-bit int, but compared as 64 bits it is over 31 and is refused.
        int index = -1;
        // Numbers are read wide first: one past an int's range must not wrap into 0..31.
        if (layer->is_string())
            index = Layers::NameToLayer(layer->get<std::string>());
        else if (layer->is_number_unsigned())
            index = layer->get<std::uint64_t>() <= 31 ? layer->get<int>() : -1;
        else if (layer->is_number_integer())
            index = layer->get<std::int64_t>() >= 0 ? layer->get<int>() : -1;
        if (index < 0 || index > 31)
            Error(jsonPath + ".layer", "a layer name or an index 0..31");
        else
            object.layer(index);
    }
    Transform& t = object.transform();
    if (auto p = entry.find("position"); p != entry.end()) {
        context.path(jsonPath + ".position");
        // The read starts from the current placement, so any part it does not set keeps its value.
        // Rotation and scale work the same way.
        Vector3 v = t.localPosition();
        FieldTraits<Vector3>::Read(v, *p, context);
        t.localPosition(v);
    }
    if (auto r = entry.find("rotation"); r != entry.end()) {
        context.path(jsonPath + ".rotation");
        Quaternion q = t.localRotation();
        FieldTraits<Quaternion>::Read(q, *r, context);
        t.localRotation(q);
    }
    if (auto s = entry.find("scale"); s != entry.end()) {
        context.path(jsonPath + ".scale");
        Vector3 v = t.localScale();
        FieldTraits<Vector3>::Read(v, *s, context);
        t.localScale(v);
    }
}

// Adds components in file order and queues their fields for ApplyFields(). A faulty entry is
// reported and skipped while the rest are still read, and paths use the index in the file.
void ObjectReader::ReadComponents(SceneObject& object, const nlohmann::json& entry,
                                  const std::string& jsonPath) {
    auto list = entry.find("components");
    if (list == entry.end()) return;
    if (!list->is_array()) {
        Error(jsonPath + ".components", "a list of components");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& c = (*list)[i];
        std::string path = jsonPath + ".components[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            Error(path, "a component entry {\"type\": ..., \"fields\": {...}}");
            continue;
        }
        auto typeName = c.find("type");
        const TypeInfo* type = typeName != c.end() && typeName->is_string()
                                   ? FindComponentType(typeName->get<std::string>())
                                   : nullptr;
        // A transform is refused because the object already has one, and its placement comes from
        // the entry's own keys.
        if (type == nullptr || !type->IsCreatable() || type->IsA(Transform::StaticType())) {
            Error(path + ".type", typeName != c.end() ? "a registered component type, not " + Quote(*typeName)
                                                      : std::string("a component type name"));
            continue;
        }
        // Unlike an unknown key in an object entry, one here is reported without dropping the
        // component.
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                Error(path + "." + it.key(), "\"type\", \"enabled\" or \"fields\"");
        Component& component = object.AddComponent(*type);
        if (auto enabled = c.find("enabled"); enabled != c.end()) {
            if (enabled->is_boolean())
                component.enabled(enabled->get<bool>());
            else
                Error(path + ".enabled", "a bool");
        }
        if (auto fields = c.find("fields"); fields != c.end()) {
            if (!fields->is_object())
                Error(path + ".fields", "an object of field values");
            else
                pending_.push_back({Ref<Component>(&component), *fields, path + ".fields"});
        }
    }
}

// Recurses through Build() for each nested entry. There is no depth check here; the bound comes
// from JsonText::Parse() for documents read through it. A child that fails is left out, but paths
// still count file entries: if the second fails, the third is reported as children[2].
void ObjectReader::ReadChildren(SceneObject& object, const nlohmann::json& entry,
                                const std::string& jsonPath) {
    auto list = entry.find("children");
    if (list == entry.end()) return;
    if (!list->is_array()) {
        Error(jsonPath + ".children", "a list of object entries");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto child = Build((*list)[i], jsonPath + ".children[" + std::to_string(i) + "]");
        if (child) object.AdoptChild(std::move(child), SIZE_MAX);
    }
}

// Changes objects and components the instance already has; it adds none. Active and enabled flags
// are set at once, while field values are queued and need to name only the fields that differ from
// the template.
void ObjectReader::ReadOverrides(SceneObject& instance, const nlohmann::json& entry,
                                 const std::string& jsonPath) {
    // Indexing a const JSON object requires the key to exist, which Build() has checked.
    const auto& list = entry["overrides"];
    if (!list.is_array()) {
        Error(jsonPath + ".overrides", "a list of overrides");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& o = list[i];
        std::string path = jsonPath + ".overrides[" + std::to_string(i) + "]";
        if (!o.is_object()) {
            Error(path, "an override {\"path\": ..., \"component\": ..., \"fields\": {...}}");
            continue;
        }
        bool hasComponent = o.contains("component");
        bool keysOk = true;
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string& key = it.key();
            if (key == "path" || key == "active" || key == "component") continue;
            // Both keys describe a component, so without "component" they are errors: {"path":
            // "Gun", "enabled": false} is reported and ignored.
            if ((key == "enabled" || key == "fields") && hasComponent) continue;
            Error(path + "." + key,
                  hasComponent
                      ? "\"path\", \"active\", \"component\", \"enabled\" or \"fields\""
                      : "\"path\", \"active\" or \"component\" (with its \"enabled\" and \"fields\")");
            keysOk = false;
        }
        // Skipping here, before anything is applied, keeps an override with an unknown key from
        // taking effect in part.
        if (!keysOk) continue;
        if (o.contains("path") && !o["path"].is_string()) {
            Error(path + ".path", "a path of object names inside the template instance");
            continue;
        }
        std::string objectPath = o.contains("path") ? o["path"].get<std::string>() : "";
        // A missing path is empty and means the instance itself. Since the path is relative, the
        // instance's own name is not part of it, and an entry that renames the instance needs no
        // change to its override paths.
        SceneObject* target = FindByPath({&instance}, objectPath, true);
        if (target == nullptr) {
            Error(path + ".path", "a path inside the template instance, not \"" + objectPath + "\"");
            continue;
        }
        // Applied before the component lookup, so it stays in effect even when that lookup fails.
        if (auto active = o.find("active"); active != o.end()) {
            if (active->is_boolean())
                target->SetActive(active->get<bool>());
            else
                Error(path + ".active", "a bool");
        }
        if (auto comp = o.find("component"); comp != o.end()) {
            const TypeInfo* type = comp->is_string() ? FindComponentType(comp->get<std::string>()) : nullptr;
            Component* component = type != nullptr ? target->GetComponent(*type) : nullptr;
            if (component == nullptr) {
                Error(path + ".component", "a component type present on \"" + objectPath + "\"");
                continue;
            }
            if (auto enabled = o.find("enabled"); enabled != o.end()) {
                if (enabled->is_boolean())
                    component->enabled(enabled->get<bool>());
                else
                    Error(path + ".enabled", "a bool");
            }
            if (auto fields = o.find("fields"); fields != o.end()) {
                if (!fields->is_object())
                    Error(path + ".fields", "an object of field values");
                else
                    pending_.push_back({Ref<Component>(component), *fields, path + ".fields"});
            }
        }
    }
}

// Second pass: reads the queued values into their components, resolving references among `roots`.
// Entries run in queue order, so later ones win: if a component entry sets a field to 5 and an
// override sets it to 8, it ends as 8. An outer entry's overrides are queued after those of its
// children and win in the same way.
void ObjectReader::ApplyFields(const std::vector<SceneObject*>& roots, bool relativeToFirstRoot) {
    LoadContext context(*this, roots, relativeToFirstRoot);
    for (auto& p : pending_) {
        Component* component = p.target.get();
        // The target is held through a Ref, and an entry whose component is gone is dropped
        // without an error.
        if (component == nullptr) continue;
        const TypeInfo& type = component->GetType();
        for (auto it = p.fields.begin(); it != p.fields.end(); ++it) {
            const FieldInfo* field = type.FindField(it.key());
            // Set before the field is checked, so an unknown field and a bad value are both
            // reported at the field's own path.
            context.path(p.jsonPath + "." + it.key());
            if (field == nullptr) {
                context.Error("a configuration field of " + type.simpleName());
                continue;
            }
            field->read(*component, it.value(), context);
        }
    }
    // Emptied so that a second call does not apply the same values again; the collected errors
    // remain.
    pending_.clear();
}

}  // namespace platform
