/*
 * Loads clips and controllers from JSON files on first request and keeps each result, failures
 * included, in one process-wide cache. A load runs from cache lookup through name check, file text
 * and JSON parse to the reader, gathering errors in one list that is logged and kept when no
 * object results. Reading a controller calls back into the clip load, so its clips land in the
 * same cache.
 */
#include "platform/animation/AnimationLibrary.h"

#include <filesystem>
#include <map>
#include <optional>

#include "platform/animation/AnimationDataReader.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/data/AssetsFolder.h"
#include "platform/data/JsonText.h"

namespace platform {

namespace {

struct Cache {
    // A null entry records a failed load: asking again neither reads the file nor logs until
    // Clear.
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    DataErrors lastErrors;
};

Cache& cache() {
    static Cache c;
    return c;
}

[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { AnimationLibrary::Clear(); });

// A name stays inside the animation folder: no parent steps, no absolute paths.
bool IsPlainName(const std::string& name) {
    // Forward slashes pass, so "enemies/run" can name a file in a subfolder.
    if (name.empty() || name.find("..") != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    return !std::filesystem::path(name).is_absolute();
}

std::optional<nlohmann::json> ReadDocument(const std::string& name, const char* suffix, std::string& file,
                                           DataErrors& errors) {
    std::filesystem::path path = AssetsFolder::Root() / "animation" / (name + suffix);
    file = path.string();
    // A rejected name stops here, before any file is read, and is reported as name plus suffix
    // instead of the full path.
    if (!IsPlainName(name)) {
        file = name + suffix;
        errors.push_back({file, "", "a name of a file in the animation folder"});
        return std::nullopt;
    }
    auto text = AssetsFolder::ReadText(path);
    if (!text) {
        errors.push_back({file, "", "a readable file"});
        return std::nullopt;
    }
    return JsonText::Parse(*text, file, errors);
}

void Report(const DataErrors& errors) {
    if (!errors.empty()) Log::Error(AnimationLibrary::LOG_TAG + Summary(errors));
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(const std::string& name) {
    Cache& c = cache();
    if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
    DataErrors errors;
    std::string file;
    std::shared_ptr<const AnimationClip> clip;
    if (auto doc = ReadDocument(name, ".clip.json", file, errors))
        clip = ReadAnimationClip(*doc, name, file, errors);
    if (!clip) {
        Report(errors);
        c.lastErrors = errors;
    }
    c.clips[name] = clip;
    return clip;
}

// The reader gets LoadClip as its clip source, and a failing clip sets lastErrors itself; if the
// controller then fails too, its own errors replace those.
std::shared_ptr<const AnimatorController> AnimationLibrary::LoadController(const std::string& name) {
    Cache& c = cache();
    if (auto it = c.controllers.find(name); it != c.controllers.end()) return it->second;
    DataErrors errors;
    std::string file;
    std::shared_ptr<const AnimatorController> controller;
    if (auto doc = ReadDocument(name, ".controller.json", file, errors))
        controller = ReadAnimatorController(*doc, name, file, &AnimationLibrary::LoadClip, errors);
    if (!controller) {
        Report(errors);
        c.lastErrors = errors;
    }
    c.controllers[name] = controller;
    return controller;
}

const DataErrors& AnimationLibrary::lastErrors() {
    return cache().lastErrors;
}

// Holders of a shared pointer keep their clip or controller; the next load by name reads the file
// again.
void AnimationLibrary::Clear() {
    Cache& c = cache();
    c.clips.clear();
    c.controllers.clear();
    c.lastErrors.clear();
}

}  // namespace platform
