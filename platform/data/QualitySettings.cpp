/*
 * Keeps one shared list of quality levels and the index of the current one. The getters for levels
 * go through Loaded, which on first use reads the JSON resource and passes the result to
 * SetLevels. SetLevels replaces an empty list and a bad index with usable values, so current can
 * index without a check. changeCount reads its counter without loading anything.
 */
#include "platform/data/QualitySettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/data/AssetsFolder.h"

namespace platform {

namespace {

struct State {
    bool loaded = false;
    std::vector<QualityLevel> levels;
    int current = 0;
    std::uint64_t changes = 0;
};

State& TheState() {
    static State state;
    return state;
}

// Replacing the whole state also puts the change counter back to 0, so pollers should test for a
// different value, not a larger one.
[[maybe_unused]] const bool qualityResetRegistered = StaticReset::Register([] { TheState() = State{}; });

void Fail(const std::string& why) {
    Log::Error(std::string(QualitySettings::LOG_TAG) + QualitySettings::RESOURCE_FILE + ": " + why);
}

// The levels of the resource; none (with the error logged) when it is missing or malformed.
bool ReadLevels(std::vector<QualityLevel>& levels, int& current) {
    const auto text = AssetsFolder::ReadText(AssetsFolder::Resources() / QualitySettings::RESOURCE_FILE);
    if (!text) return false;
    // With exceptions off, text that does not parse gives a discarded value, which the check below
    // reports like a wrong shape.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        Fail("expected an object with a \"levels\" array");
        return false;
    }
    // The name is required and throws when absent; the other keys fall back to the defaults of
    // QualityLevel. A value of the wrong type throws too, and then the levels already read are
    // dropped with it.
    try {
        for (const auto& entry : doc["levels"]) {
            QualityLevel level;
            level.name = entry.at("name").get<std::string>();
            level.pixelLightCount = entry.value("pixelLightCount", level.pixelLightCount);
            level.shadows = entry.value("shadows", level.shadows);
            level.shadowDistance = entry.value("shadowDistance", level.shadowDistance);
            level.antiAliasing = entry.value("antiAliasing", level.antiAliasing);
            level.vSyncCount = entry.value("vSyncCount", level.vSyncCount);
            level.lodBias = entry.value("lodBias", level.lodBias);
            levels.push_back(std::move(level));
        }
        current = doc.value("current", 0);
    } catch (const nlohmann::json::exception& e) {
        Fail(std::string("a level is malformed: ") + e.what());
        levels.clear();
        return false;
    }
    return true;
}

State& Loaded() {
    State& state = TheState();
    if (!state.loaded) {
        std::vector<QualityLevel> levels;
        int current = 0;
        // A failed read leaves the list empty; SetLevels then adds the default level and marks the
        // state loaded, so a bad resource is not read again on each access.
        ReadLevels(levels, current);
        QualitySettings::SetLevels(std::move(levels), current);
    }
    return state;
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() {
    return Loaded().levels;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> names;
    for (const QualityLevel& level : levels())
        names.push_back(level.name);
    return names;
}

int QualitySettings::GetQualityLevel() {
    return Loaded().current;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;
    State& state = Loaded();
    if (index < 0 || index >= static_cast<int>(state.levels.size())) {
        Log::Warning(LOG_TAG, "No quality level " + std::to_string(index));
        return;
    }
    if (index == state.current) return;
    state.current = index;
    ++state.changes;
}

const QualityLevel& QualitySettings::current() {
    State& state = Loaded();
    return state.levels[static_cast<std::size_t>(state.current)];
}

std::uint64_t QualitySettings::changeCount() {
    return TheState().changes;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int currentIndex) {
    State& state = TheState();
    if (levels.empty()) levels.push_back(QualityLevel{"Default"});
    // Runs after the default level is added, so index 0 exists. With 3 levels, an index of 3 or -1
    // becomes 0.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(levels.size())) currentIndex = 0;
    state.loaded = true;
    state.levels = std::move(levels);
    state.current = currentIndex;
    ++state.changes;
}

void QualitySettings::Reload() {
    // The old levels stay in place until the next access; loading then raises the counter even if
    // the file has not changed.
    TheState().loaded = false;
}

}  // namespace platform
