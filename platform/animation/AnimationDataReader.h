#pragma once
// Reads clips and controllers from their JSON form. Errors name the file, the JSON path and what
// was expected; a file with any error gives none.
//
// A clip:
//   { "length": 1, "loop": true,
//     "curves": [ { "path": "Arm/Pickaxe", "property": "localRotation", "interpolation": "linear",
//                   "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [-90, 0, 0] } ] } ],
//     "events": [ { "time": 0.4, "function": "attack", "argument": null, "path": "" } ] }
// "property" is localPosition, localRotation (Euler degrees), localScale or active; "interpolation"
// linear (default) or constant; "length" defaults to the last key or event time; "loop" to false;
// an event's "argument" (null, a number, a bool or a text) and "path" are optional.
//
// A controller:
//   { "parameters": [ { "name": "Speed", "type": "Float", "default": 0 },
//                     { "name": "Attack", "type": "Bool" }, { "name": "Hit", "type": "Trigger" } ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Idle",
//                   "states": [ { "name": "Idle", "clip": "MinerIdle" },
//                               { "name": "Swing", "clip": { ...a clip... }, "speed": 1.5, "loop": true } ],
//                   "transitions": [ { "from": "Idle", "to": "Swing",
//                                      "conditions": [ { "parameter": "Attack", "mode": "If" } ] },
//                                    { "from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1,
//                                      "conditions": [ { "parameter": "Attack", "mode": "IfNot" } ] },
//                                    { "from": "Any State", "to": "Hurt", "offset": 0,
//                                      "canTransitionToSelf": false, "conditions": [ ... ] } ] } ] }
// Parameter types are Float, Int, Bool and Trigger; condition modes If, IfNot (bool, trigger),
// Greater, Less (float, int, with a "threshold"), Equals and NotEqual (int). A state's "clip" is
// the name of a clip file or a clip written in place; its "loop" defaults to the clip's.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/DataError.h"

namespace platform {

// Finds a clip named by a controller; none (having reported why) when there is none.
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

std::shared_ptr<AnimationClip> ReadAnimationClip(const nlohmann::json& doc, const std::string& name,
                                                 const std::string& file, DataErrors& errors);

std::shared_ptr<AnimatorController> ReadAnimatorController(const nlohmann::json& doc, const std::string& name,
                                                           const std::string& file, const ClipResolver& clips,
                                                           DataErrors& errors);

}  // namespace platform
