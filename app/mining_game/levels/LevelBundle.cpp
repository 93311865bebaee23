/*
 * Fetches the level bundle and puts its "Levels" object into the game scene's JSON text in place
 * of that scene's own. LoadLevelBundle steps the world itself while it waits, then opens the
 * bundle from the downloaded bytes or, failing that, from the kept file. Only with a bundle open
 * are both scene documents parsed and searched by FindObject. Each failure return leaves `bundle`
 * null and `error` set, though `source` may already be filled in.
 */
#include "app/mining_game/levels/LevelBundle.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "framework/web/DownloadRequest.h"
#include "platform/scene/World.h"
#include "platform/web/AppPaths.h"

namespace velm::app {
namespace {

// This object is looked up in both documents, the bundle's scene and the game scene. The scene
// name below only picks the text inside the bundle.
constexpr const char* kLevelsObject = "Levels";
constexpr const char* kLevelsScene = "Levels";

// The index of the object named `name` in a scene document's "objects", or -1.
int FindObject(const nlohmann::ordered_json& scene, const std::string& name) {
    // Text that failed to parse arrives here as a discarded JSON value, which is not an object, so
    // it gives -1 like a scene without objects.
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return -1;
    const auto& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].is_object() && objects[i].value("name", std::string()) == name)
            return static_cast<int>(i);
    return -1;
}

bool Ended(const DownloadRequest& request) {
    const DownloadStatus status = request._pCurrentStatus();
    return status == DownloadStatus::SUCCEEDED || status == DownloadStatus::FAILED ||
           status == DownloadStatus::ERROR;
}

}  // namespace

LevelBundle LoadLevelBundle(const std::string& url, const std::string& gameSceneText, double timeoutSeconds) {
    LevelBundle result;
    const std::string dataFolder = platform::AppPaths::persistentDataPath();
    if (dataFolder.empty()) {
        result.error = "no data folder to keep the level bundle in";
        return result;
    }
    // Fresh copies are read from the cache, stale ones fetched again; both are kept.
    auto request = std::make_shared<DownloadRequest>();
    request->SetAssetType(EDownloadAssetType::ASSET_BUNDLE);
    request->dataPath(dataFolder + "/bundles");
    request->requestUrl(url);
    request->download();
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    // A request that has already ended skips the loop, and no world step is made.
    while (!Ended(*request)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto now = std::chrono::steady_clock::now();
        // The limit is tested before the step, so a run past it leaves at once with the status
        // still unfinished. That counts as no success below and leads to the kept copy.
        if (std::chrono::duration<double>(now - start).count() > timeoutSeconds) break;
        // The world advances by the real time since the previous pass, sleep included, not by a
        // fixed step.
        platform::World::Get().Step(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    std::string error;
    if (request->_pCurrentStatus() == DownloadStatus::SUCCEEDED && request->_pAssetBundle()) {
        result.bundle = platform::SceneBundle::Open(request->_pAssetBundle()->bytes(), url, error);
        result.source = request->_pDownloadLocation() == DownloadLocation::REMOTE ? "server" : "cache";
    } else {
        error = "the download did not succeed (" +
                request->_pErrorString().value_or(ToString(request->_pCurrentStatus())) + ")";
        // The server is gone and the kept copy is out of date: it still holds the levels.
        std::error_code ec;
        // With an error code passed in, a missing file simply gives false instead of throwing.
        if (std::filesystem::is_regular_file(request->localFilePath, ec)) {
            result.bundle = platform::SceneBundle::OpenFile(request->localFilePath, error);
            result.source = "cache";
        }
    }
    request.reset();
    if (!result.bundle) {
        result.error = "cannot get the level bundle '" + url + "': " + error;
        return result;
    }
    // Exceptions are off for both parses: malformed text ends in the error returns below, not in a
    // throw.
    const nlohmann::ordered_json levels =
        nlohmann::ordered_json::parse(result.bundle->SceneText(kLevelsScene).value_or(""), nullptr, false);
    const int levelsIndex = FindObject(levels, kLevelsObject);
    nlohmann::ordered_json game = nlohmann::ordered_json::parse(gameSceneText, nullptr, false);
    const int gameIndex = FindObject(game, kLevelsObject);
    if (levelsIndex < 0) {
        result.error = "the level bundle '" + url + "' holds no scene \"Levels\" with an object \"Levels\"";
        result.bundle.reset();
        return result;
    }
    if (gameIndex < 0) {
        result.error = "the game scene has no object \"Levels\" to replace";
        result.bundle.reset();
        return result;
    }
    const auto& chain = levels["objects"][static_cast<std::size_t>(levelsIndex)];
    result.levelCount = chain.contains("children") && chain["children"].is_array()
                            ? static_cast<int>(chain["children"].size())
                            : 0;
    // Only this array element is replaced, so the other objects keep their places. A chain without
    // a "children" array is still accepted, with a level count of 0.
    game["objects"][static_cast<std::size_t>(gameIndex)] = chain;
    result.sceneText = game.dump();
    return result;
}

}  // namespace velm::app
