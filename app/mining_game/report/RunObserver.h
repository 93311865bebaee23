#pragma once
// Watches a run of the game from outside, frame by frame, for the run report and the progress
// lines: the level, rocks broken, ore collected and deposited, TNT used, boosts started, and
// (through a recording analytics adapter) the "LevelComplete" events sent. It reads the game's
// state and never changes it. Join it to the frame after the scene has loaded.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/mining_game/report/OreLedger.h"
#include "app/mining_game/report/RecordingAnalyticsSystem.h"
#include "app/mining_game/report/RunReport.h"
#include "platform/core/Ref.h"
#include "platform/runtime/HeadlessLoop.h"
#include "platform/scene/World.h"

class RockMaster;

namespace velm::app {

class RunObserver final : public platform::FrameSystem {
  public:
    static constexpr const char* LEVEL_COMPLETE_EVENT = "LevelComplete";

    // Call once the scene is loaded and before its first frame: notes the rocks and, with
    // `recordEvents`, adds the event recorder to the scene's analytics facade.
    void Attach(bool recordEvents = true);

    // The last phase of a frame that systems see: the frame's game logic is done by then.
    void Render() override;

    // Reads the saved values, so call it while the game's components still exist.
    RunReport Report(const platform::LoopStats& loop) const;
    // "level 2, money 4150, power 3", with "-" for what the scene does not have.
    std::string ProgressLine() const;

  private:
    void CollectRocks();
    void ObserveLevel();
    void ObserveRocks();
    void ObserveOre();
    void ObserveTnt();
    void ObserveBoost();
    static std::optional<float> SavedMoney();
    static std::optional<float> SavedPower();

    platform::Ref<RecordingAnalyticsSystem> recorder_;
    std::optional<int> startLevel_;
    std::optional<int> level_;
    std::optional<float> startPower_;

    std::vector<platform::Ref<RockMaster>> unbrokenRocks_;
    std::set<std::int64_t> knownRocks_;
    std::int64_t rocksBroken_ = 0;

    OreLedger ore_;
    float lastDepositTime_ = -3.4028235e38f;

    std::optional<int> lastTnt_;
    std::int64_t tntThrown_ = 0;

    bool wasBoosting_ = false;
    float lastBoostRemaining_ = 0;
    std::int64_t boostsStarted_ = 0;
};

}  // namespace velm::app
