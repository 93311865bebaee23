#include "game/GameSounds.h"

#include <algorithm>

#include "game/Currency.h"
#include "game/GameData.h"
#include "game/Levels.h"
#include "game/PlayerData.h"
#include "game/Upgrades.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

void GameSounds::Reflect(platform::TypeBuilder<GameSounds>& type) {
    type.Field("_source", &GameSounds::_source)
        .Field("_coin", &GameSounds::_coin)
        .Field("_pickup", &GameSounds::_pickup)
        .Field("_upgrade", &GameSounds::_upgrade)
        .Field("_fuse", &GameSounds::_fuse)
        .Field("_boom", &GameSounds::_boom)
        .Field("_fanfare", &GameSounds::_fanfare)
        .Field("_minTickInterval", &GameSounds::_minTickInterval);
}

VELM_DEFINE_TYPE(GameSounds, "GameSounds")

namespace {

// A charge's fuse burns for seconds at most before it goes off.
constexpr float kBoomListenSeconds = TntController::TIMEOUT + 1.0f;

// What a search of the loaded scenes for active charges finds: alive, on an object that is not
// being destroyed, active in a loaded scene.
bool InPlay(const TntController& charge) {
    if (!charge.IsAlive()) return false;
    const platform::SceneObject& object = charge.sceneObject();
    const platform::Scene* scene = object.scene();
    return !object.destroying() && scene != nullptr && scene->isLoaded() && object.activeInHierarchy();
}

int CarriedOre(const CurrencyController& currency) {
    int carried = 0;
    for (int kind = 0; kind < GameData::NUM_ROCK_TYPES; ++kind)
        carried += currency.GetNumCarriedRocks(static_cast<RockType>(kind));
    return carried;
}

}  // namespace

void GameSounds::Play(const platform::Ref<platform::AudioClip>& clip, float volumeScale) {
    platform::AudioSource* source = _source.get();
    if (source != nullptr && clip) source->PlayOneShot(clip.get(), volumeScale);
}

void GameSounds::OnUpdate() {
    const CurrencyController* currency = CurrencyController::instance.get();
    const LevelController* levels = LevelController::_pInstance();
    if (currency == nullptr) return;
    const float money = PlayerData::MoneyReportedOnce(reportedNoCurrency_);
    const int carried = CarriedOre(*currency);
    const float power = PlayerData::PowerReportedOnce(reportedNoUpgrades_);
    const int tnt = currency->ReturnCurrentTnt();
    const bool complete = levels != nullptr && levels->_isCurrLevelComplete;
    // The first frame only notes where things stand: a resumed game makes no sound of its money.
    if (primed_) {
        const float now = platform::Time::time();
        if (money > lastMoney_ && now - lastTickTime_ >= _minTickInterval) {
            lastTickTime_ = now;
            Play(_coin);
        }
        if (carried > lastCarried_) Play(_pickup);
        if (power > lastPower_) Play(_upgrade);
        if (tnt < lastTnt_) {
            Play(_fuse);
            listenBoomsUntil_ = now + kBoomListenSeconds;
        }
        if (complete && !lastComplete_) Play(_fanfare);
        if (now <= listenBoomsUntil_ || !chargesOut_.empty()) ListenForBooms();
    }
    primed_ = true;
    lastMoney_ = money;
    lastCarried_ = carried;
    lastPower_ = power;
    lastTnt_ = tnt;
    lastComplete_ = complete;
}

void GameSounds::ListenForBooms() {
    // A charge goes back to its pool the moment it goes off: one that was out and is gone has
    // exploded.
    // Only the charges that have woken are looked at, not the whole scene.
    chargesInPlay_.clear();
    for (const TntController* charge : TntController::WokenCharges())
        if (InPlay(*charge)) chargesInPlay_.push_back(charge->GetInstanceID());
    bool boomed = false;
    for (std::int64_t id : chargesOut_)
        if (std::find(chargesInPlay_.begin(), chargesInPlay_.end(), id) == chargesInPlay_.end())
            boomed = true;
    chargesOut_.swap(chargesInPlay_);
    // A volley's charges go off together: one boom for the lot.
    if (boomed) Play(_boom);
}
