#pragma once
// The HUD's level readouts beside the Parts' own widgets: "LEVEL n" (counted from 1), the
// pickaxe power beside the money, a bar from this level's start to the next base, the upgrade
// button dimmed with the missing amount while the money does not cover it, and the level's
// summary on the level-complete card. It only reads the game and writes its own labels.

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "game/LevelReadouts.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class RockMaster;

class LevelHud : public platform::Component {
    VELM_OBJECT(LevelHud, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[LevelHud] ";

    // Configuration; any of them may be missing, and what it would show is then skipped.
    platform::Ref<platform::Text> _levelLabel;
    platform::Ref<platform::Text> _powerLabel;
    platform::Ref<platform::Slider> _progressBar;
    platform::Ref<platform::Image> _upgradeButton;
    platform::Ref<platform::Text> _upgradeMissing;
    platform::Color _affordableColour{0.2f, 0.62f, 0.26f, 1};
    platform::Color _unaffordableColour{0.3f, 0.32f, 0.3f, 1};
    platform::Ref<platform::Text> _summary;

    const LevelTally& tally() const { return tally_; }

    void OnUpdate() override;

  private:
    void ShowLevelAndProgress();
    void ShowPowerAndPrice();
    void Tally();
    int RocksBrokenSinceLastFrame();

    LevelTally tally_;
    int tallyLevel_ = -1;
    bool summaryShown_ = false;
    float lastDepositTime_ = -3.4028235e38f;
    float levelStartTime_ = 0;
    std::optional<float> lastPower_;
    bool firstUpgradeLogged_ = false;
    // Each frame reads the saved values: a missing controller is reported once.
    bool reportedNoCurrency_ = false;
    bool reportedNoUpgrades_ = false;
    std::vector<platform::Ref<RockMaster>> unbrokenRocks_;
    std::set<std::int64_t> knownRocks_;
};
