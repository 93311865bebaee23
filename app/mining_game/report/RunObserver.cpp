/*
 * Watches the game from outside and counts what happens for the run report. Attach takes in the
 * rocks of the loaded scene, then Render compares each frame's state with the previous one, since
 * levels, ore, TNT and boosts are read as values and not received as events. Report and
 * ProgressLine only read the collected counts and the saved values. Observers return early while
 * their controller does not exist, leaving their counts as they were.
 */
#include "app/mining_game/report/RunObserver.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/savedata/SaveDataFacade.h"
#include "game/Currency.h"
#include "game/Hud.h"
#include "game/Levels.h"
#include "game/PlayerData.h"
#include "game/Rocks.h"
#include "game/Upgrades.h"
#include "platform/core/Log.h"
#include "platform/text/ValueText.h"

namespace velm::app {

using VelmEngine::SaveData::SaveDataFacade;

namespace {

constexpr const char* LOG_TAG = "[RunObserver] ";

// A saved float, or none when it was never saved.
std::optional<float> Stored(const char* key) {
    // Keeps "never saved" apart from a saved 0, which GetFloat's default alone could not do.
    if (!SaveDataFacade::HasKey(key)) return std::nullopt;
    return SaveDataFacade::GetFloat(key, 0);
}

// The kind of the ore icon drawn by the deposit at `depositTime`, found among the flying icons.
std::optional<RockType> DepositedIconKind(float depositTime) {
    const UIController* hud = UIController::instance.get();
    const platform::Canvas* canvas = hud != nullptr ? hud->TargetCanvas.get() : nullptr;
    if (canvas == nullptr) return std::nullopt;
    // The times are compared exactly, so an icon matches only if it carries the very same value as
    // the deposit. Without a match the ledger works out the kind from the counts.
    for (const auto* icon : canvas->sceneObject().GetComponentsInChildren<OreToBurnUIElementController>())
        if (icon->spawnTime == depositTime) return icon->rockData._type;
    return std::nullopt;
}

}  // namespace

void RunObserver::Attach(bool recordEvents) {
    if (recordEvents)
        recorder_ = platform::Ref<RecordingAnalyticsSystem>(RecordingAnalyticsSystem::AddToSceneFacade());
    // Rocks already in the scene are taken in here, before any level index has been seen.
    CollectRocks();
}

void RunObserver::Render() {
    // Counting must never stop the game, and one count that fails leaves the others going.
    const auto guarded = [](const char* what, auto&& observe) {
        try {
            observe();
        } catch (const std::exception& e) {
            platform::Log::Error(LOG_TAG, std::string(what) + " skipped a frame: " + e.what());
        }
    };
    // The level goes first: on a level change it collects the new rocks, which the rock check then
    // covers in the same frame.
    guarded("Level", [this] { ObserveLevel(); });
    guarded("Rocks", [this] { ObserveRocks(); });
    guarded("Ore", [this] { ObserveOre(); });
    guarded("TNT", [this] { ObserveTnt(); });
    guarded("Boosts", [this] { ObserveBoost(); });
}

void RunObserver::CollectRocks() {
    // `knownRocks_` keeps the ids of rocks already dropped from the unbroken list, so a broken
    // rock still in the scene is not added and counted a second time.
    for (RockMaster* rock : platform::World::Get().FindObjectsOfType<RockMaster>(true))
        if (knownRocks_.insert(rock->GetInstanceID()).second) unbrokenRocks_.emplace_back(rock);
}

void RunObserver::ObserveLevel() {
    // Taken once, in the first frame with an upgrade controller, as the base for purchases: a
    // power of 2 here and 5 at the end is reported as 3 upgrades.
    if (!startPower_ && UpgradeBaseController::instance) startPower_ = PlayerData::_pPower();
    const LevelController* levels = LevelController::_pInstance();
    if (levels == nullptr || levels->_pCurrentLevelIndex() < 0) return;
    const int index = levels->_pCurrentLevelIndex();
    if (!startLevel_) startLevel_ = index;
    // An empty `level_` differs from every index, so the first level seen is collected as well.
    // `startLevel_` keeps that first index while `level_` follows the current one.
    if (level_ != index) {
        level_ = index;
        CollectRocks();
    }
}

void RunObserver::ObserveRocks() {
    // A rock that breaks stays in the scene for seconds afterwards, so no break goes unseen.
    const auto settled = [this](const platform::Ref<RockMaster>& ref) {
        const RockMaster* rock = ref.get();
        // A rock that is gone without having been seen broken leaves the list uncounted.
        if (rock == nullptr) return true;
        if (!rock->_isDestroyed) return false;
        ++rocksBroken_;
        return true;
    };
    // remove_if calls the test exactly once per rock, which matters because the test also does the
    // counting.
    unbrokenRocks_.erase(std::remove_if(unbrokenRocks_.begin(), unbrokenRocks_.end(), settled),
                         unbrokenRocks_.end());
}

void RunObserver::ObserveOre() {
    const CurrencyController* currency = CurrencyController::instance.get();
    if (currency == nullptr) return;
    OreLedger::Counts carried{};
    for (std::size_t kind = 0; kind < carried.size(); ++kind)
        carried[kind] = currency->GetNumCarriedRocks(static_cast<RockType>(kind));
    // A deposit shows only as a changed time stamp. The ledger needs to know of it even when the
    // counts stand still: 3 silver before and after a silver deposit means 3 - 3 + 1 = 1
    // collected.
    const bool deposited = currency->timeOfLastRockDeposit != lastDepositTime_;
    lastDepositTime_ = currency->timeOfLastRockDeposit;
    ore_.Frame(carried, deposited, deposited ? DepositedIconKind(lastDepositTime_) : std::nullopt);
}

void RunObserver::ObserveTnt() {
    const CurrencyController* currency = CurrencyController::instance.get();
    if (currency == nullptr) return;
    const int carried = currency->ReturnCurrentTnt();
    // Only a fall counts as throwing: from 3 to 1 adds 2, from 1 to 4 adds nothing. The first
    // reading has no predecessor and just sets the base.
    if (lastTnt_ && carried < *lastTnt_) tntThrown_ += *lastTnt_ - carried;
    lastTnt_ = carried;
}

void RunObserver::ObserveBoost() {
    const UpgradeBaseController* upgrades = UpgradeBaseController::instance.get();
    if (upgrades == nullptr) return;
    // A pickup that arrives during a boost restarts it at full length: that is a start too.
    constexpr float RESTART_MARGIN = 1e-4f;
    const bool boosting = upgrades->_isBoosting;
    const float remaining = upgrades->_boostTimerRemaining;
    // With 2.5 s left in the last frame, 2.48 is the same boost running down, while 10 is a new
    // start. A rise within the margin is not counted.
    if (boosting && (!wasBoosting_ || remaining > lastBoostRemaining_ + RESTART_MARGIN)) ++boostsStarted_;
    wasBoosting_ = boosting;
    lastBoostRemaining_ = remaining;
}

std::optional<float> RunObserver::SavedMoney() {
    // The live value is used while the controller exists; otherwise the stored one, which may be
    // none.
    if (CurrencyController::instance) return PlayerData::_pMoney();
    return Stored(PlayerData::PPK_MONEY);
}

std::optional<float> RunObserver::SavedPower() {
    if (UpgradeBaseController::instance) return PlayerData::_pPower();
    return Stored(PlayerData::PPK_POWER);
}

RunReport RunObserver::Report(const platform::LoopStats& loop) const {
    RunReport report;
    report.startLevel = startLevel_;
    report.level = level_;
    report.highestCompletedStage = PlayerData::_pHighestCompletedStage();
    report.money = SavedMoney();
    report.power = SavedPower();
    // Each kind gets its entry, with 0 for one that was never collected.
    for (int kind = 0; kind < OreLedger::KINDS; ++kind)
        report.oreCollected[static_cast<RockType>(kind)] = ore_.collected(static_cast<RockType>(kind));
    report.oreDeposited = ore_.deposited();
    report.rocksBroken = rocksBroken_;
    // The power level only grows by purchases (the autoplayer never uses the cheat key).
    if (startPower_ && report.power)
        report.upgradesBought = std::max<std::int64_t>(0, std::llround(*report.power - *startPower_));
    report.tntThrown = tntThrown_;
    report.boostsStarted = boostsStarted_;
    // The recorder is null when events were not asked for or no facade was found; the report then
    // lists no level events.
    if (const RecordingAnalyticsSystem* recorder = recorder_.get(); recorder != nullptr)
        for (const RecordingAnalyticsSystem::Event& event : recorder->events())
            if (event.id == LEVEL_COMPLETE_EVENT) report.levelCompleteEvents.push_back(event.data);
    report.frames = loop.frames;
    report.simulatedSeconds = loop.simulatedSeconds;
    report.wallSeconds = loop.wallSeconds;
    return report;
}

std::string RunObserver::ProgressLine() const {
    // Unlike Report, this does not fall back on stored values: without the controller the line
    // shows "-".
    const std::optional<float> money = CurrencyController::instance ? SavedMoney() : std::nullopt;
    const std::optional<float> power = UpgradeBaseController::instance ? SavedPower() : std::nullopt;
    return "level " + (level_ ? std::to_string(*level_) : std::string("-")) + ", money " +
           (money ? platform::ToText(*money) : std::string("-")) + ", power " +
           (power ? platform::ToText(*power) : std::string("-"));
}

}  // namespace velm::app
