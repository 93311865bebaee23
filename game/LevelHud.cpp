/*
 * Polls the game once a frame to show the level number, progress, power and the money missing for
 * the next upgrade, and to keep a tally of the level being played. Instead of listening to events,
 * it compares the current values with those of the previous frame. A change of level index
 * restarts the tally from what the player then holds, later frames feed it, and completion freezes
 * it and puts its summary on the card. Upgrades and completed levels are also logged with their
 * times.
 */
#include "game/LevelHud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/Currency.h"
#include "game/Hud.h"
#include "game/Levels.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "game/Rocks.h"
#include "game/Upgrades.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

void LevelHud::Reflect(platform::TypeBuilder<LevelHud>& type) {
    type.Field("_levelLabel", &LevelHud::_levelLabel)
        .Field("_powerLabel", &LevelHud::_powerLabel)
        .Field("_progressBar", &LevelHud::_progressBar)
        .Field("_upgradeButton", &LevelHud::_upgradeButton)
        .Field("_upgradeMissing", &LevelHud::_upgradeMissing)
        .Field("_affordableColour", &LevelHud::_affordableColour)
        .Field("_unaffordableColour", &LevelHud::_unaffordableColour)
        .Field("_summary", &LevelHud::_summary);
}

VELM_DEFINE_TYPE(LevelHud, "LevelHud")

namespace {

// The position in the array is the enum value of the kind. Without a controller all counts are
// zero.
LevelTally::OreCounts CarriedOre() {
    LevelTally::OreCounts carried{};
    if (const CurrencyController* currency = CurrencyController::instance.get())
        for (std::size_t kind = 0; kind < carried.size(); ++kind)
            carried[kind] = currency->GetNumCarriedRocks(static_cast<RockType>(kind));
    return carried;
}

// The kind of the ore deposited at `depositTime`: its icon, flying to the forge, says.
std::optional<RockType> DepositedKind(float depositTime) {
    const UIController* hud = UIController::instance.get();
    const platform::Canvas* canvas = hud != nullptr ? hud->TargetCanvas.get() : nullptr;
    if (canvas == nullptr) return std::nullopt;
    // The times are compared exactly, which works only while the icon and the controller hold the
    // very same float; a time computed separately might never match. If several icons share the
    // time, the first one found decides.
    for (const auto* icon : canvas->sceneObject().GetComponentsInChildren<OreToBurnUIElementController>())
        if (icon->spawnTime == depositTime) return icon->rockData._type;
    return std::nullopt;
}

// Called every frame, so the label is written only when its text really changes.
void SetText(const platform::Ref<platform::Text>& label, std::string value) {
    if (platform::Text* text = label.get(); text != nullptr && text->text() != value)
        text->text(std::move(value));
}

}  // namespace

// Each step returns early on its own when something is missing, and the others still run.
void LevelHud::OnUpdate() {
    ShowLevelAndProgress();
    ShowPowerAndPrice();
    Tally();
}

void LevelHud::ShowLevelAndProgress() {
    const LevelController* levels = LevelController::_pInstance();
    // A negative index means that no level is current yet. Indices count from 0, so index 0 is
    // shown as LEVEL 1.
    if (levels == nullptr || levels->_pCurrentLevelIndex() < 0) return;
    SetText(_levelLabel, "LEVEL " + std::to_string(levels->_pCurrentLevelIndex() + 1));

    platform::Slider* bar = _progressBar.get();
    const LevelBehaviour* level = levels->_pCurrentLevelBehaviour();
    const PlayerController* miner = PlayerController::_pInstance();
    if (bar == nullptr || level == nullptr || miner == nullptr) return;
    // The level starts at its own base, where the miner arrives.
    const PlayersBase* base = level->_pPlayersBase();
    // A level without a base is measured from its own origin.
    const float startZ = base != nullptr ? base->transform().position().z : level->transform().position().z;
    // Completion pins the bar to full, so a miner who walks back afterwards does not lower it.
    const float share =
        levels->_isCurrLevelComplete
            ? 1.0f
            : LevelProgressShare(startZ, levels->_pZForLevelComplete(), miner->transform().position().z);
    // Scales the share to the bar's own range: a share of 0.25 on a bar from 10 to 30 gives 15.
    bar->value(bar->minValue() + share * (bar->maxValue() - bar->minValue()));
}

void LevelHud::ShowPowerAndPrice() {
    const float power = PlayerData::PowerReportedOnce(reportedNoUpgrades_);
    // The first frame only records the power, so levels bought in an earlier session are not
    // logged as new.
    if (!lastPower_) lastPower_ = power;
    if (power > *lastPower_) {
        // One line per power bought, so the time between upgrades can be read from the log.
        const std::string seconds = std::to_string(std::lround(platform::Time::time()));
        if (!firstUpgradeLogged_) {
            firstUpgradeLogged_ = true;
            platform::Log::Info(LOG_TAG, "First upgrade of the run after " + seconds + " s");
        }
        platform::Log::Info(LOG_TAG,
                            "Power " + std::to_string(std::lround(power)) + " after " + seconds + " s");
    }
    // Stored after a fall as well, so the next rise is measured from the lower value.
    lastPower_ = power;
    SetText(_powerLabel, "POWER " + std::to_string(static_cast<long long>(std::lround(power))));
    const UpgradeBaseController* upgrades = UpgradeBaseController::instance.get();
    if (upgrades == nullptr) return;
    // An empty text means that the money suffices. The label and the button colour both follow
    // from this one string, so they cannot disagree.
    const std::string missing =
        MissingMoneyText(upgrades->_pCurrentCost(), PlayerData::MoneyReportedOnce(reportedNoCurrency_));
    SetText(_upgradeMissing, missing);
    if (platform::Image* button = _upgradeButton.get())
        button->color(missing.empty() ? _affordableColour : _unaffordableColour);
}

void LevelHud::Tally() {
    const LevelController* levels = LevelController::_pInstance();
    if (levels == nullptr || levels->_pCurrentLevelIndex() < 0) return;
    // The frame that finds a new level only sets the baselines and returns, so ore and money
    // already held do not count as gains of the level.
    if (levels->_pCurrentLevelIndex() != tallyLevel_) {
        // Rocks met while they belonged to the next level are already in knownRocks_ and are not
        // added again. The list of unbroken rocks carries over from level to level.
        tallyLevel_ = levels->_pCurrentLevelIndex();
        // The rocks of the level and of the next one, which the miner can already reach.
        for (RockMaster* rock : platform::World::Get().FindObjectsOfType<RockMaster>(true))
            if (knownRocks_.insert(rock->GetInstanceID()).second) unbrokenRocks_.emplace_back(rock);
        tally_.Restart(CarriedOre(), PlayerData::MoneyReportedOnce(reportedNoCurrency_));
        // Takes over the last deposit's time, so that an old deposit is not taken for a new one on
        // the next frame.
        if (const CurrencyController* currency = CurrencyController::instance.get())
            lastDepositTime_ = currency->timeOfLastRockDeposit;
        summaryShown_ = false;
        levelStartTime_ = platform::Time::time();
        return;
    }
    // Once the level is complete the card shows its figures; what follows belongs to the next.
    if (levels->_isCurrLevelComplete) {
        // The log line is written once per level, while the card's label is refreshed on each
        // frame.
        if (!summaryShown_) {
            summaryShown_ = true;
            std::string line = tally_.SummaryText();
            // Puts the summary on a single log line, turning each line break into a semicolon and
            // a space. The search goes on from the replaced position, which no longer holds a
            // break, so the loop ends.
            for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
                line.replace(at, 1, "; ");
            platform::Log::Info(LOG_TAG,
                                "Level " + std::to_string(tallyLevel_ + 1) + " complete after " +
                                    std::to_string(std::lround(platform::Time::time() - levelStartTime_)) +
                                    " s: " + line);
        }
        SetText(_summary, tally_.SummaryText());
        return;
    }
    const CurrencyController* currency = CurrencyController::instance.get();
    // Without a controller the previous time is kept, so no deposit is reported.
    const float depositTime = currency != nullptr ? currency->timeOfLastRockDeposit : lastDepositTime_;
    const bool deposited = depositTime != lastDepositTime_;
    lastDepositTime_ = depositTime;
    // The broken rocks must be fetched just once per frame, since counting them also removes them
    // from the list.
    tally_.Frame(CarriedOre(), PlayerData::MoneyReportedOnce(reportedNoCurrency_),
                 RocksBrokenSinceLastFrame(), deposited,
                 deposited ? DepositedKind(depositTime) : std::nullopt);
}

// Counts each broken rock once and stops tracking it. Rocks that no longer exist are dropped
// uncounted: of five tracked, one gone and two broken, it returns 2 and keeps 2. It is not called
// while a level is complete, so rocks broken then count for the next level if they still exist.
int LevelHud::RocksBrokenSinceLastFrame() {
    int broken = 0;
    const auto settled = [&broken](const platform::Ref<RockMaster>& ref) {
        const RockMaster* rock = ref.get();
        if (rock == nullptr) return true;
        if (!rock->_isDestroyed) return false;
        ++broken;
        return true;
    };
    // The predicate counts as it goes, which is sound because remove_if applies it exactly once to
    // each element; the reference capture lets copies of it share the count.
    unbrokenRocks_.erase(std::remove_if(unbrokenRocks_.begin(), unbrokenRocks_.end(), settled),
                         unbrokenRocks_.end());
    return broken;
}
