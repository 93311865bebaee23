/*
 * Turns parsed JSON into animation clips and animator controllers, recording problems and reading
 * on, so that one pass can report several. The two public functions make a Reader over the
 * caller's error list; the nested read functions share it and pass down the JSON path of the value
 * in hand. A result is handed out only if the error count has not grown since its reading began,
 * so half-filled objects stay inside. Names are read before their uses: parameters before layers,
 * and a layer's states before its default state and transitions.
 */
#include "platform/animation/AnimationDataReader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/animation/NameHash.h"

namespace platform {

namespace {

// Walks one document, collecting errors with their JSON paths.
class Reader {
  public:
    Reader(std::string file, DataErrors& errors) : file_(std::move(file)), errors_(errors) {}

    void Error(const std::string& path, const std::string& expected) {
        errors_.push_back({file_, path, expected});
    }
    // Includes entries the caller's list already held, so it is compared with an earlier count
    // rather than with zero.
    std::size_t errorCount() const { return errors_.size(); }

    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, std::size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

    // False only when `v` is not an object, and callers then stop or skip the item. An unknown key
    // is reported at its own path but still gives true, so the known keys are read as well: a
    // misspelt "tme" in a key is reported with "time" and "value" as the choices.
    bool Object(const nlohmann::json& v, const std::string& path, std::initializer_list<const char*> keys) {
        if (!v.is_object()) {
            Error(path, "an object");
            return false;
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
            if (known) continue;
            std::string list;
            for (const char* k : keys)
                list += (list.empty() ? "" : ", ") + std::string("\"") + k + "\"";
            Error(Join(path, it.key()), "one of the keys " + list);
        }
        return true;
    }

    // Null both for a missing list, an error only when `required`, and for a value that is not a
    // list, which is an error either way. The pointer leads into `v`, so it is valid only while
    // the document lives unchanged.
    const nlohmann::json* Array(const nlohmann::json& v, const char* key, const std::string& path,
                                bool required) {
        auto it = v.find(key);
        if (it == v.end()) {
            if (required) Error(Join(path, key), "a list");
            return nullptr;
        }
        if (!it->is_array()) {
            Error(Join(path, key), "a list");
            return nullptr;
        }
        return &*it;
    }

    // A missing key is an error only when `required`, while a value of another type is an error
    // even for an optional key. Both give the fallback, so reading can go on.
    std::string String(const nlohmann::json& v, const char* key, const std::string& path, bool required,
                       std::string fallback = {}) {
        auto it = v.find(key);
        if (it == v.end()) {
            if (required) Error(Join(path, key), "a text");
            return fallback;
        }
        if (!it->is_string()) {
            Error(Join(path, key), "a text");
            return fallback;
        }
        return it->get<std::string>();
    }

    float Number(const nlohmann::json& v, const char* key, const std::string& path, float fallback,
                 bool required = false) {
        auto it = v.find(key);
        if (it == v.end()) {
            if (required) Error(Join(path, key), "a number");
            return fallback;
        }
        // Checked as a double before narrowing, since 1e39 is a finite double but lies above the
        // largest float, about 3.4e38, and converting it would be undefined.
        if (!it->is_number() || !std::isfinite(it->get<double>()) ||
            std::fabs(it->get<double>()) > std::numeric_limits<float>::max()) {
            Error(Join(path, key), "a finite number");
            return fallback;
        }
        return it->get<float>();
    }

    bool Bool(const nlohmann::json& v, const char* key, const std::string& path, bool fallback) {
        auto it = v.find(key);
        if (it == v.end()) return fallback;
        if (!it->is_boolean()) {
            Error(Join(path, key), "true or false");
            return fallback;
        }
        return it->get<bool>();
    }

    bool Vector(const nlohmann::json& v, const std::string& path, Vector3& out) {
        if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) {
                return n.is_number() && std::isfinite(n.get<double>()) &&
                       std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
            })) {
            Error(path, "a list of 3 finite numbers");
            return false;
        }
        out = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        return true;
    }

    // False can mean a bad value or just an absent optional key, so it is not by itself a sign of
    // an error. In both cases `out` keeps what the caller put there, which is how defaults work.
    // Names are matched exactly, case included.
    template <class E>
    bool Enum(const nlohmann::json& v, const char* key, const std::string& path,
              std::initializer_list<std::pair<const char*, E>> names, E& out, bool required) {
        auto it = v.find(key);
        std::string list;
        for (const auto& n : names)
            list += (list.empty() ? "" : ", ") + std::string(n.first);
        if (it == v.end()) {
            if (required) Error(Join(path, key), "one of " + list);
            return false;
        }
        if (it->is_string()) {
            for (const auto& n : names) {
                if (it->get<std::string>() == n.first) {
                    out = n.second;
                    return true;
                }
            }
        }
        Error(Join(path, key), "one of " + list);
        return false;
    }

  private:
    std::string file_;
    DataErrors& errors_;
};

// Fills `curve`, which the caller has already added to the clip. The property is read before the
// keys because it decides what a key's value must be: a bool for "active", three numbers for the
// others.
void ReadCurve(Reader& r, const nlohmann::json& v, const std::string& path, AnimationCurve3& curve) {
    if (!r.Object(v, path, {"path", "property", "interpolation", "keys"})) return;
    curve.path = r.String(v, "path", path, false);
    r.Enum<AnimatedProperty>(v, "property", path,
                             {{"localPosition", AnimatedProperty::LocalPosition},
                              {"localRotation", AnimatedProperty::LocalRotation},
                              {"localScale", AnimatedProperty::LocalScale},
                              {"active", AnimatedProperty::Active}},
                             curve.property, true);
    r.Enum<CurveInterpolation>(
        v, "interpolation", path,
        {{"linear", CurveInterpolation::Linear}, {"constant", CurveInterpolation::Constant}},
        curve.interpolation, false);
    const nlohmann::json* keys = r.Array(v, "keys", path, true);
    if (keys == nullptr) return;
    if (keys->empty()) r.Error(Reader::Join(path, "keys"), "at least one key");
    for (std::size_t i = 0; i < keys->size(); ++i) {
        std::string keyPath = Reader::Index(Reader::Join(path, "keys"), i);
        const nlohmann::json& k = (*keys)[i];
        if (!r.Object(k, keyPath, {"time", "value"})) continue;
        Vector3Key key;
        key.time = r.Number(k, "time", keyPath, 0, true);
        if (key.time < 0) r.Error(Reader::Join(keyPath, "time"), "a time of 0 or more");
        if (curve.property == AnimatedProperty::Active) {
            auto value = k.find("value");
            if (value != k.end() && value->is_boolean()) {
                // On and off are stored in x as 1 and 0, either side of the 0.5 limit for
                // `Active`.
                key.value = Vector3(value->get<bool>() ? 1.0f : 0.0f, 0, 0);
            } else {
                r.Error(Reader::Join(keyPath, "value"), "true or false");
            }
        } else if (auto value = k.find("value"); value != k.end()) {
            r.Vector(*value, Reader::Join(keyPath, "value"), key.value);
        } else {
            r.Error(Reader::Join(keyPath, "value"), "a list of 3 finite numbers");
        }
        curve.keys.push_back(key);
    }
    // The file may list keys in any order, but evaluation searches them by time and ReadClipAt
    // takes the last one as the latest. Being stable, the sort keeps file order for equal times,
    // so two keys at 0.5 make the curve jump there from the first value to the second.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Vector3Key& a, const Vector3Key& b) { return a.time < b.time; });
}

void ReadEvent(Reader& r, const nlohmann::json& v, const std::string& path, AnimationEvent& event) {
    if (!r.Object(v, path, {"time", "function", "argument", "path"})) return;
    event.time = r.Number(v, "time", path, 0, true);
    if (event.time < 0) r.Error(Reader::Join(path, "time"), "a time of 0 or more");
    event.functionName = r.String(v, "function", path, true);
    // String has already reported a missing or non-text name, so only an empty text is reported
    // here. `contains` has to come first, as [] on a const object needs the key to exist.
    if (event.functionName.empty() && v.contains("function") && v["function"].is_string())
        r.Error(Reader::Join(path, "function"), "the name of a method");
    event.path = r.String(v, "path", path, false);
    if (auto arg = v.find("argument"); arg != v.end()) {
        if (arg->is_null() || arg->is_number() || arg->is_boolean() || arg->is_string())
            event.argument = *arg;
        else
            r.Error(Reader::Join(path, "argument"), "null, a number, true or false, or a text");
    }
}

// Reads one clip, either a whole document (empty `path`) or one written inside a controller's
// state. Gives null if reading this clip added an error; earlier errors do not count, so a good
// clip in a faulty controller still comes back and its `loop` can serve as the state's default.
std::shared_ptr<AnimationClip> ReadClipAt(Reader& r, const nlohmann::json& doc, const std::string& name,
                                          const std::string& path) {
    std::size_t before = r.errorCount();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    if (!r.Object(doc, path, {"length", "loop", "curves", "events"})) return nullptr;
    clip->loop = r.Bool(doc, "loop", path, false);
    if (const nlohmann::json* curves = r.Array(doc, "curves", path, false)) {
        for (std::size_t i = 0; i < curves->size(); ++i) {
            clip->curves.emplace_back();
            ReadCurve(r, (*curves)[i], Reader::Index(Reader::Join(path, "curves"), i), clip->curves.back());
        }
    }
    if (const nlohmann::json* events = r.Array(doc, "events", path, false)) {
        for (std::size_t i = 0; i < events->size(); ++i) {
            clip->events.emplace_back();
            ReadEvent(r, (*events)[i], Reader::Index(Reader::Join(path, "events"), i), clip->events.back());
        }
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    // The latest time among keys and events. Each curve's keys are sorted by now, so its last one
    // is enough: curves ending at 0.4 and 0.5 and an event at 0.6 give 0.6.
    float last = 0;
    for (const auto& c : clip->curves)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    for (const auto& e : clip->events)
        last = std::max(last, e.time);
    // A given length is checked only against the events; keys may lie beyond it. With no length
    // the latest time is used, and a clip with no keys or events, or with all of them at 0, is
    // refused.
    if (doc.contains("length")) {
        clip->length = r.Number(doc, "length", path, 0);
        if (!(clip->length > 0)) {
            r.Error(Reader::Join(path, "length"), "a length above 0 seconds");
        } else {
            for (std::size_t i = 0; i < clip->events.size(); ++i)
                if (clip->events[i].time > clip->length)
                    r.Error(Reader::Join(path, "events"), "event times within the clip's length");
        }
    } else {
        clip->length = last;
        if (!(clip->length > 0))
            r.Error(Reader::Join(path, "length"), "a length above 0 seconds (or keys after 0)");
    }
    if (r.errorCount() != before) return nullptr;
    return clip;
}

struct PendingTransition {
    std::string from;
    std::string to;
    std::string path;
    AnimatorStateTransition transition;
};

// Adds the conditions listed in `v` to `transition`. The controller's parameters must already be
// read, because each condition stores its parameter as an index into that list and its mode is
// checked against the parameter's type.
void ReadConditions(Reader& r, const nlohmann::json& v, const std::string& path,
                    const AnimatorController& controller, AnimatorStateTransition& transition) {
    const nlohmann::json* conditions = r.Array(v, "conditions", path, false);
    if (conditions == nullptr) return;
    for (std::size_t i = 0; i < conditions->size(); ++i) {
        std::string cpath = Reader::Index(Reader::Join(path, "conditions"), i);
        const nlohmann::json& c = (*conditions)[i];
        if (!r.Object(c, cpath, {"parameter", "mode", "threshold"})) continue;
        AnimatorCondition condition;
        std::string parameter = r.String(c, "parameter", cpath, true);
        int index = controller.FindParameter(AnimationNameHash(parameter));
        if (index < 0 && c.contains("parameter") && c["parameter"].is_string())
            r.Error(Reader::Join(cpath, "parameter"), "the name of a declared parameter");
        bool hasMode = r.Enum<AnimatorConditionMode>(c, "mode", cpath,
                                                     {{"If", AnimatorConditionMode::If},
                                                      {"IfNot", AnimatorConditionMode::IfNot},
                                                      {"Greater", AnimatorConditionMode::Greater},
                                                      {"Less", AnimatorConditionMode::Less},
                                                      {"Equals", AnimatorConditionMode::Equals},
                                                      {"NotEqual", AnimatorConditionMode::NotEqual}},
                                                     condition.mode, true);
        condition.threshold = r.Number(c, "threshold", cpath, 0);
        // Needs both a known parameter and a readable mode, otherwise the check would test a
        // default and add a misleading error. "Greater" on a Bool fails here, and so does "Equals"
        // on a Float.
        if (index >= 0 && hasMode) {
            using T = AnimatorControllerParameterType;
            T type = controller.parameters[static_cast<std::size_t>(index)].type;
            bool fits = false;
            switch (condition.mode) {
                case AnimatorConditionMode::If:
                case AnimatorConditionMode::IfNot:
                    fits = type == T::Bool || type == T::Trigger;
                    break;
                case AnimatorConditionMode::Greater:
                case AnimatorConditionMode::Less:
                    fits = type == T::Float || type == T::Int;
                    break;
                case AnimatorConditionMode::Equals:
                case AnimatorConditionMode::NotEqual:
                    fits = type == T::Int;
                    break;
            }
            if (!fits)
                r.Error(Reader::Join(cpath, "mode"),
                        std::string("a mode that suits a parameter of type ") + ToString(type));
        }
        // An unknown parameter gives -1, raised to 0 to stay in index form; an error has been
        // recorded in every such case, so the controller is not returned.
        condition.parameter = std::max(index, 0);
        transition.conditions.push_back(condition);
    }
}

// Reads the parameters in file order, which fixes the indices that conditions store. The list is
// optional, but without it a condition has no parameter it can name.
void ReadParameters(Reader& r, const nlohmann::json& doc, AnimatorController& controller) {
    const nlohmann::json* parameters = r.Array(doc, "parameters", "", false);
    if (parameters == nullptr) return;
    for (std::size_t i = 0; i < parameters->size(); ++i) {
        std::string path = Reader::Index("parameters", i);
        const nlohmann::json& p = (*parameters)[i];
        if (!r.Object(p, path, {"name", "type", "default"})) continue;
        AnimatorControllerParameter parameter;
        parameter.name = r.String(p, "name", path, true);
        parameter.nameHash = AnimationNameHash(parameter.name);
        using T = AnimatorControllerParameterType;
        r.Enum<T>(p, "type", path,
                  {{"Float", T::Float}, {"Int", T::Int}, {"Bool", T::Bool}, {"Trigger", T::Trigger}},
                  parameter.type, true);
        if (auto d = p.find("default"); d != p.end()) {
            std::string dpath = Reader::Join(path, "default");
            // The type must be read first, as it decides the JSON kind of the default: an Int
            // refuses 1.0, while a Float accepts both 1 and 1.0.
            switch (parameter.type) {
                case T::Float:
                    parameter.defaultFloat = r.Number(p, "default", path, 0);
                    break;
                case T::Int:
                    if (d->is_number_integer() && d->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                        d->get<std::int64_t>() <= std::numeric_limits<int>::max())
                        parameter.defaultInt = d->get<int>();
                    else
                        r.Error(dpath, "an integer");
                    break;
                case T::Bool:
                case T::Trigger:
                    if (d->is_boolean())
                        parameter.defaultBool = d->get<bool>();
                    else
                        r.Error(dpath, "true or false");
                    break;
            }
        }
        // Done before the parameter is added, or it would find itself. Only the hash is passed, so
        // a different name with the same hash would be refused too.
        if (controller.FindParameter(parameter.nameHash) >= 0)
            r.Error(Reader::Join(path, "name"), "a parameter name not used before");
        controller.parameters.push_back(parameter);
    }
}

// Fills one layer in an order that matters: its name goes into the state hashes, and the states
// must be in place before the default state and the transitions, which refer to them by name and
// are stored as indices. The controller is used only to check conditions.
void ReadLayer(Reader& r, const nlohmann::json& v, const std::string& path, const ClipResolver& clips,
               const AnimatorController& controller, AnimatorControllerLayer& layer) {
    if (!r.Object(v, path, {"name", "defaultState", "states", "transitions"})) return;
    layer.name = r.String(v, "name", path, false, "Base Layer");
    const nlohmann::json* states = r.Array(v, "states", path, true);
    if (states != nullptr && states->empty()) r.Error(Reader::Join(path, "states"), "at least one state");
    if (states != nullptr) {
        for (std::size_t i = 0; i < states->size(); ++i) {
            std::string spath = Reader::Index(Reader::Join(path, "states"), i);
            const nlohmann::json& s = (*states)[i];
            if (!r.Object(s, spath, {"name", "clip", "speed", "loop"})) continue;
            AnimatorState state;
            state.name = r.String(s, "name", spath, true);
            state.nameHash = AnimationNameHash(state.name);
            // For layer "Base Layer" and state "Idle" this hashes the text "Base Layer.Idle",
            // while `nameHash` covers "Idle" alone.
            state.fullPathHash = AnimationNameHash(layer.name + "." + state.name);
            for (const auto& other : layer.states)
                if (other.name == state.name)
                    r.Error(Reader::Join(spath, "name"), "a state name not used before in the layer");
            // A text is looked up through the resolver, and an object is read in place and named
            // after the state. A missing or null clip is allowed and leaves the state without one.
            if (auto clip = s.find("clip"); clip != s.end()) {
                std::string cpath = Reader::Join(spath, "clip");
                if (clip->is_string()) {
                    state.clip = clips(clip->get<std::string>());
                    if (!state.clip) r.Error(cpath, "the name of a readable clip");
                } else if (clip->is_object()) {
                    state.clip = ReadClipAt(r, *clip, state.name, cpath);
                } else if (!clip->is_null()) {
                    r.Error(cpath, "the name of a clip or a clip");
                }
            }
            state.speed = r.Number(s, "speed", spath, 1);
            if (state.speed < 0) r.Error(Reader::Join(spath, "speed"), "a speed of 0 or more");
            // Read after the clip, whose own `loop` is the default; a state without a clip
            // defaults to false. The setting is stored in the state, so overriding it leaves the
            // shared clip unchanged.
            state.loop = r.Bool(s, "loop", spath, state.clip ? state.clip->loop : false);
            layer.states.push_back(std::move(state));
        }
    }
    // Index of the first state with this name, or -1. It looks in `layer.states`, so it is of use
    // only after the loop above.
    auto findState = [&](const std::string& name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    };
    if (v.contains("defaultState")) {
        std::string name = r.String(v, "defaultState", path, true);
        layer.defaultState = findState(name);
        if (layer.defaultState < 0) {
            r.Error(Reader::Join(path, "defaultState"), "the name of a state of the layer");
            layer.defaultState = 0;
        }
    }
    const nlohmann::json* transitions = r.Array(v, "transitions", path, false);
    if (transitions == nullptr) return;
    for (std::size_t i = 0; i < transitions->size(); ++i) {
        std::string tpath = Reader::Index(Reader::Join(path, "transitions"), i);
        const nlohmann::json& t = (*transitions)[i];
        if (!r.Object(
                t, tpath,
                {"from", "to", "conditions", "hasExitTime", "exitTime", "offset", "canTransitionToSelf"}))
            continue;
        AnimatorStateTransition transition;
        std::string from = r.String(t, "from", tpath, true);
        std::string to = r.String(t, "to", tpath, true);
        transition.hasExitTime = r.Bool(t, "hasExitTime", tpath, false);
        transition.exitTime = r.Number(t, "exitTime", tpath, 1);
        if (transition.exitTime < 0)
            r.Error(Reader::Join(tpath, "exitTime"), "a normalised time of 0 or more");
        transition.offset = r.Number(t, "offset", tpath, 0);
        if (transition.offset < 0) r.Error(Reader::Join(tpath, "offset"), "a normalised time of 0 or more");
        transition.canTransitionToSelf = r.Bool(t, "canTransitionToSelf", tpath, false);
        ReadConditions(r, t, tpath, controller, transition);
        if (transition.conditions.empty() && !transition.hasExitTime)
            r.Error(tpath, "a condition or an exit time (it would be taken every frame)");
        int destination = findState(to);
        if (destination < 0 && t.contains("to"))
            r.Error(Reader::Join(tpath, "to"), "the name of a state of the layer");
        // As with an unknown parameter, -1 becomes 0 and the recorded error keeps the controller
        // from being returned.
        transition.destinationState = std::max(destination, 0);
        // Tested before the state names, so a state called "Any State" cannot be a source.
        // Transitions keep their file order within the list they join.
        if (from == "Any State") {
            layer.anyStateTransitions.push_back(transition);
        } else if (int source = findState(from); source >= 0) {
            layer.states[static_cast<std::size_t>(source)].transitions.push_back(transition);
        } else if (t.contains("from")) {
            r.Error(Reader::Join(tpath, "from"), "the name of a state of the layer or \"Any State\"");
        }
    }
}

}  // namespace

// Starts with an empty path, so errors name places from the top of the document, such as
// "curves[0].keys[2].time".
std::shared_ptr<AnimationClip> ReadAnimationClip(const nlohmann::json& doc, const std::string& name,
                                                 const std::string& file, DataErrors& errors) {
    Reader r(file, errors);
    return ReadClipAt(r, doc, name, "");
}

// Parameters are read before the layers, whose conditions look them up. One error, even inside a
// clip written in place, withholds the whole controller, but the remaining layers are still read
// so that their problems are reported too. `clips` must hold a function if a state names a clip,
// as calling an empty std::function throws.
std::shared_ptr<AnimatorController> ReadAnimatorController(const nlohmann::json& doc, const std::string& name,
                                                           const std::string& file, const ClipResolver& clips,
                                                           DataErrors& errors) {
    Reader r(file, errors);
    std::size_t before = r.errorCount();
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    if (!r.Object(doc, "", {"parameters", "layers"})) return nullptr;
    ReadParameters(r, doc, *controller);
    const nlohmann::json* layers = r.Array(doc, "layers", "", true);
    if (layers != nullptr && layers->empty()) r.Error("layers", "at least one layer");
    if (layers != nullptr) {
        for (std::size_t i = 0; i < layers->size(); ++i) {
            AnimatorControllerLayer layer;
            ReadLayer(r, (*layers)[i], Reader::Index("layers", i), clips, *controller, layer);
            controller->layers.push_back(std::move(layer));
        }
    }
    if (r.errorCount() != before) return nullptr;
    return controller;
}

}  // namespace platform
