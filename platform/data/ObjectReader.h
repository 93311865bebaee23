#pragma once
// Reads object entries of a scene or template file into detached scene-object trees, in two
// passes: first every object and component, then every configured field, so references may
// point anywhere in the file.
//
// An object entry:
//   { "name": "Miner", "active": true, "tag": "Player", "layer": "Default",
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Rock", "enabled": true, "fields": { "_health": 10 } } ],
//     "children": [ ... ] }
// A template instance: { "template": "Rock", ...the same placement keys...,
//     "overrides": [ { "path": "Chunk 1", "component": "RockPart", "fields": {...} },
//                    { "path": "Chunk 2", "active": false } ],
//     "children": [ ... ] }
// A reference: { "ref": "Level 1/Rock 2" } (a path of names from the file's roots; in a template
// from the template's root, "" being the root itself), optionally with "component": "<Type>";
// { "asset": "<resource name>" }; { "template": "<template name>" }; or null.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"
#include "platform/scene/SceneObject.h"

namespace platform {

class ObjectReader {
  public:
    explicit ObjectReader(std::string file);

    // Pass one: the tree of one entry at `jsonPath`; null after an error in the entry itself.
    std::unique_ptr<SceneObject> Build(const nlohmann::json& entry, const std::string& jsonPath);
    // Pass two: sets every field read in pass one. References resolve among `roots`; with
    // `relativeToFirstRoot` (a template) paths start below roots[0] and "" names it.
    void ApplyFields(const std::vector<SceneObject*>& roots, bool relativeToFirstRoot);

    const DataErrors& errors() const { return errors_; }
    void Error(const std::string& path, const std::string& expected);
    // Adds the errors of the template or asset load that just failed (Resources::lastErrors),
    // the first time `what` fails in this file.
    void AddNestedErrors(const std::string& what);

  private:
    struct PendingFields {
        Ref<Component> target;
        nlohmann::json fields;
        std::string jsonPath;
    };
    void ReadPlacement(SceneObject& object, const nlohmann::json& entry, const std::string& jsonPath);
    void ReadComponents(SceneObject& object, const nlohmann::json& entry, const std::string& jsonPath);
    void ReadChildren(SceneObject& object, const nlohmann::json& entry, const std::string& jsonPath);
    void ReadOverrides(SceneObject& instance, const nlohmann::json& entry, const std::string& jsonPath);
    bool CheckKeys(const nlohmann::json& entry, const std::string& jsonPath,
                   std::initializer_list<const char*> keys);

    std::string file_;
    DataErrors errors_;
    std::vector<PendingFields> pending_;
    std::set<std::string> reportedNested_;
};

// Finds an object by a "/"-separated path of names among `roots` (see ObjectReader).
SceneObject* FindByPath(const std::vector<SceneObject*>& roots, const std::string& path,
                        bool relativeToFirstRoot);

}  // namespace platform
