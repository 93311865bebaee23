/*
 * Keeps the totals of carried ore, money and TNT, raises an event when its methods change one, and
 * moves the icons and coins shown on screen. A deposited ore leaves the carried count at once, but
 * its value is normally paid only when its icon reaches the forge; if no icon can be shown, it is
 * paid straight away. The money itself is held by PlayerData. Icons, popups and coins are reused
 * through pools: they learn their pool when made, reset themselves when drawn and go back through
 * one shared helper. The controller must have awoken before ore is added or deposited, since that
 * is when the counts and icon pools are set up.
 */
#include "game/Currency.h"

#include <algorithm>
#include <string>

#include "game/Hud.h"
#include "game/Levels.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "game/Upgrades.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace {

// The forge of the current level's base, or null while no level with a base is loaded.
platform::Transform* CurrentForgeBurnPoint() {
    // Looked up anew on each call, because the base changes with the level; callers must handle
    // null.
    PlayersBase* base = LevelController::CurrentBase();
    return base != nullptr ? base->_pForgeBurnPoint() : nullptr;
}

// Hands a pooled object back to its pool; without one it is only hidden, so it stops acting.
void ReturnOrHide(platform::Component& owner, PrefabPool* pool, const char* logTag) {
    if (pool != nullptr) {
        pool->FreeInstance(&owner.sceneObject());
        return;
    }
    platform::Log::Error(
        logTag, "No pool to return " + owner.sceneObject().name() + " to; it is hidden instead", &owner);
    owner.sceneObject().SetActive(false);
}

}  // namespace

// CurrencyController

const int CurrencyController::ANIMATOR_ID_CurrentTnt = platform::Animator::StringToHash("CurrentTnt");

void CurrencyController::Reflect(platform::TypeBuilder<CurrencyController>& type) {
    type.Field("_tnt_UI_Animator", &CurrencyController::_tnt_UI_Animator)
        .Field("_defaultMoney", &CurrencyController::_defaultMoney)
        .Field("SpawnSilver", &CurrencyController::SpawnSilver)
        .Field("SpawnGold", &CurrencyController::SpawnGold)
        .Field("SpawnTopaz", &CurrencyController::SpawnTopaz)
        .Field("SpawnRuby", &CurrencyController::SpawnRuby)
        .Field("SpawnEmerald", &CurrencyController::SpawnEmerald)
        .Field("_tntCarried", &CurrencyController::_tntCarried)
        .Field("_oreToBurnUIFloaterPrefab", &CurrencyController::_oreToBurnUIFloaterPrefab)
        .Field("timeOfLastRockDeposit", &CurrencyController::timeOfLastRockDeposit)
        .Method("PurchaseNewUpgrade", &CurrencyController::PurchaseNewUpgrade);
}

VELM_DEFINE_TYPE(CurrencyController, "CurrencyController")

void CurrencyController::OnAwake() {
    // An instance that is already set is kept, so a second controller does not replace it.
    if (!instance) instance = platform::Ref<CurrencyController>(this);
    for (int kind = 0; kind < GameData::NUM_ROCK_TYPES; ++kind) {
        const auto rockType = static_cast<RockType>(kind);
        // Every kind gets an entry here, stone included. AddToCarriedRocks and DepositRock refuse
        // kinds without one, so a kind left out could never be counted.
        _carriedRocks[rockType] = 0;
        OnCarriedRocksChanged(rockType);
        CreateOreIconPool(rockType);
    }
}

// Builds one pool of flying icons for a kind. Each early return leaves the kind without a pool,
// which ShowDepositedRockIcon later reads as "no icon", so that DepositRock pays for the ore
// directly.
void CurrencyController::CreateOreIconPool(RockType rockType) {
    const GameData& gameData = *GameData::_pInstance();
    if (!gameData.HasRockData(rockType)) {
        // Stone is never deposited, so only the kinds that can be carried need an entry.
        if (rockType != RockType::Stone)
            platform::Log::Error(LOG_TAG,
                                 std::string("GameData has no entry for ") + ::ToString(rockType) +
                                     "; its ore cannot be credited",
                                 this);
        return;
    }
    // A kind without a sprite is a valid set-up, so nothing is logged.
    if (!gameData.GetRockData(rockType)._sprite) return;
    if (!_oreToBurnUIFloaterPrefab) {
        platform::Log::Error(LOG_TAG,
                             std::string("No ore icon template: ") + ::ToString(rockType) +
                                 " is credited without its flying icon",
                             this);
        return;
    }
    // The pools are separate components on this same object, one per kind, so an icon keeps its
    // ore for life and need not be set again on each draw.
    auto& pool = sceneObject().AddComponent<PrefabPool>();
    pool._prefabs = {{_oreToBurnUIFloaterPrefab, ORE_ICON_POOL_SIZE}};
    pool._isGrowOk = true;
    pool._onInstantiateFailed = PrefabPool::EInstantiateFailedPolicy::GROW_BY_ONE;
    // Added before Initialize so that icons made during that call also receive their ore. The kind
    // is captured by value because the handler outlives this method's parameter.
    pool._onInstanceCreated().Add([rockType](platform::SceneObject& icon, PrefabPool&) {
        if (auto* controller = icon.GetComponent<OreToBurnUIElementController>()) {
            controller->SetRock(rockType);
        } else {
            platform::Log::Error(
                LOG_TAG, "The ore icon " + icon.name() + " has no OreToBurnUIElementController", &icon);
        }
    });
    pool.Initialize();
    _oreToBurnUIFloaterPools[rockType] = platform::Ref<PrefabPool>(&pool);
}

// Announces the starting TNT and money so that displays which have subscribed by now do not wait
// for the first change. The ore counts were already announced in OnAwake.
void CurrencyController::OnStart() {
    OnTnTChanged();
    OnMoneyChanged();
}

void CurrencyController::AddToCarriedRocks(RockType rockType) {
    const auto it = _carriedRocks.find(rockType);
    if (it == _carriedRocks.end()) {
        platform::Log::Error(
            LOG_TAG, "AddToCarriedRocks: unknown ore kind " + std::to_string(static_cast<int>(rockType)),
            this);
        return;
    }
    ++it->second;
    OnCarriedRocksChanged(rockType);
}

int CurrencyController::GetNumCarriedRocks(RockType rockType) const {
    const auto it = _carriedRocks.find(rockType);
    return it != _carriedRocks.end() ? it->second : 0;
}

// Deposits at most one ore per call and waits MIN_TIME_BETWEEN_ROCK_DEPOSITS between two, so it is
// meant to be called repeatedly. The lowest kind goes first: with two of kind 1 and one of kind 2,
// successive deposits are 1, 1, 2. The loop starts at 1 to leave out stone.
void CurrencyController::UpdateDepositRocks() {
    if (platform::Time::time() < timeOfLastRockDeposit + MIN_TIME_BETWEEN_ROCK_DEPOSITS) return;
    for (int kind = 1; kind < GameData::NUM_ROCK_TYPES; ++kind) {
        const auto rockType = static_cast<RockType>(kind);
        if (GetNumCarriedRocks(rockType) >= 1) {
            DepositRock(rockType);
            return;
        }
    }
}

// Takes one ore off the carried count and sees that its value is paid, now or on the icon's
// arrival. The count is not checked here: the caller must know that at least one is carried, as
// UpdateDepositRocks does.
void CurrencyController::DepositRock(RockType rockType) {
    const auto it = _carriedRocks.find(rockType);
    if (it == _carriedRocks.end()) {
        platform::Log::Error(
            LOG_TAG, "DepositRock: unknown ore kind " + std::to_string(static_cast<int>(rockType)), this);
        return;
    }
    // Stamped before the icon is tried, so the wait until the next deposit also applies when
    // showing the icon fails.
    timeOfLastRockDeposit = platform::Time::time();
    --it->second;
    OnCarriedRocksChanged(rockType);
    // True means the icon now owes the payment. Paying here as well would credit the ore twice.
    if (ShowDepositedRockIcon(rockType)) return;

    // The icon would have paid on arrival; without it the ore pays now rather than being lost.
    const GameData& gameData = *GameData::_pInstance();
    if (!gameData.HasRockData(rockType)) {
        platform::Log::Error(LOG_TAG,
                             std::string("DepositRock: GameData has no entry for ") + ::ToString(rockType) +
                                 "; the ore is lost",
                             this);
        return;
    }
    CreditDepositedRock(gameData.GetRockData(rockType));
}

// Returns true only once an icon has been drawn and will pay through Arrive. On false no icon is
// under way and the caller has to pay.
bool CurrencyController::ShowDepositedRockIcon(RockType rockType) {
    const auto poolIt = _oreToBurnUIFloaterPools.find(rockType);
    PrefabPool* pool = poolIt != _oreToBurnUIFloaterPools.end() ? poolIt->second.get() : nullptr;
    if (pool == nullptr) return false;  // a kind without an icon
    PlayerController* player = PlayerController::_pInstance();
    platform::Camera* camera = platform::Camera::main();
    UIController* ui = UIController::instance.get();
    platform::Canvas* canvas = ui != nullptr ? ui->TargetCanvas.get() : nullptr;
    if (player == nullptr || camera == nullptr || canvas == nullptr) {
        platform::Log::Error(LOG_TAG,
                             std::string("DepositRock: no ") +
                                 (player == nullptr   ? "PlayerController instance"
                                  : camera == nullptr ? "main camera"
                                                      : "HUD canvas") +
                                 " to show the ore's icon",
                             this);
        return false;
    }
    // The icon lives on the canvas, so it starts at the player's screen position, raised by
    // ORE_ICON_SCREEN_RISE. OnDrawnFromPool then scatters it around the position it finds.
    const platform::Vector3 abovePlayer = camera->WorldToScreenPoint(player->transform().position()) +
                                          platform::Vector3(0, ORE_ICON_SCREEN_RISE, 0);
    if (pool->AllocateFromPool(abovePlayer, platform::Quaternion::identity, &canvas->transform()) ==
        nullptr) {
        platform::Log::Error(
            LOG_TAG, std::string("DepositRock: the icon pool of ") + ::ToString(rockType) + " gave no icon",
            this);
        return false;
    }
    return true;
}

void CurrencyController::CreditDepositedRock(const GameData::RockData& rockData) {
    // Raised before the money is added, so a listener that reads the balance here still sees the
    // old one. With a balance of 10 and an ore worth 5, it reads 10, and the money event that
    // follows carries 15.
    rockCredited_.Raise(rockData._type, static_cast<float>(rockData._value));
    IncrementCurrentMoney(static_cast<float>(rockData._value));
}

void CurrencyController::IncrementCurrentMoney(float mon) {
    PlayerData::_pMoney(PlayerData::_pMoney() + mon);
    OnMoneyChanged();
}

void CurrencyController::DecrementCurrentMoney(float mon) {
    // The balance stops at zero: taking 50 from 30 leaves 0, not -20.
    PlayerData::_pMoney(std::max(PlayerData::_pMoney() - mon, 0.0f));
    OnMoneyChanged();
}

void CurrencyController::IncrementTnt() {
    ++_tntCarried;
    OnTnTChanged();
}

void CurrencyController::DecrementTnt() {
    --_tntCarried;
    OnTnTChanged();
}

void CurrencyController::PurchaseNewUpgrade() {
    UpgradeBaseController* upgrades = UpgradeBaseController::instance.get();
    if (upgrades == nullptr) {
        platform::Log::Error(LOG_TAG, "PurchaseNewUpgrade: No UpgradeBaseController instance", this);
        return;
    }
    // Copied before any handler or level change runs, so the price tested is also the price
    // charged even if _currentcost changes on the way.
    const float cost = upgrades->_currentcost;
    // A price equal to the balance is accepted: 50 with 50 in hand buys and leaves 0. Written as a
    // negated test, it also refuses a cost that is not a number.
    if (!(cost <= PlayerData::_pMoney())) return;
    // Listeners are told before the money is taken, and the money is taken before the level rises.
    // Moving these steps changes the balance and level that handlers see.
    upgradePurchased_.Raise(PURCHASE_COIN_COUNT);
    DecrementCurrentMoney(cost);
    upgrades->IncrementPlayerLevel();
}

void CurrencyController::OnCarriedRocksChanged(RockType rockType) {
    carriedRocksCountChanged_.Raise(rockType, GetNumCarriedRocks(rockType));
}

void CurrencyController::OnMoneyChanged() {
    // Reading the money may log a missing controller; nobody listening needs no reading.
    if (moneyValueChanged_.HasSubscribers()) moneyValueChanged_.Raise(PlayerData::_pMoney());
}

void CurrencyController::OnTnTChanged() {
    // Subscribers and the animator are told separately, so the event still goes out when no
    // animator is set.
    tntCountChanged_.Raise(_tntCarried);
    if (platform::Animator* animator = _tnt_UI_Animator.get())
        animator->SetInteger(ANIMATOR_ID_CurrentTnt, _tntCarried);
}

// OreToBurnUIElementController

void OreToBurnUIElementController::Reflect(platform::TypeBuilder<OreToBurnUIElementController>& type) {
    type.Field("delay", &OreToBurnUIElementController::delay)
        .Field("iconImage", &OreToBurnUIElementController::iconImage)
        .Field("spawnTime", &OreToBurnUIElementController::spawnTime)
        .Field("pool", &OreToBurnUIElementController::pool)
        .Field("rockData", &OreToBurnUIElementController::rockData);
}

VELM_DEFINE_TYPE(OreToBurnUIElementController, "OreToBurnUIElementController")

std::vector<OreToBurnUIElementController*>& OreToBurnUIElementController::Alive() {
    // Never destroyed: icons on cached templates outlive the program's other statics.
    static auto* const icons = new std::vector<OreToBurnUIElementController*>();
    return *icons;
}

// Icons are listed from construction to destruction, active or not. This lets CountActiveUnder
// find them without searching the scene, at the cost of having to filter out the idle ones.
OreToBurnUIElementController::OreToBurnUIElementController() {
    Alive().push_back(this);
}

OreToBurnUIElementController::~OreToBurnUIElementController() {
    auto& icons = Alive();
    icons.erase(std::find(icons.begin(), icons.end(), this));
}

int OreToBurnUIElementController::CountActiveUnder(const platform::SceneObject& root) {
    int count = 0;
    for (const OreToBurnUIElementController* icon : Alive()) {
        // An icon is made on its object (AddComponent), so it always has one here. Most are
        // put away in their pool: their own activity is asked first.
        const platform::SceneObject& object = icon->sceneObject();
        // An icon can be active itself yet sit under an inactive parent; the last test keeps such
        // an icon out of the count.
        if (!object.activeSelf() || !icon->IsAlive() || !object.activeInHierarchy()) continue;
        if (object.transform().IsChildOf(root.transform())) ++count;
    }
    return count;
}

void OreToBurnUIElementController::SetRock(RockType rockType) {
    const GameData& gameData = *GameData::_pInstance();
    if (!gameData.HasRockData(rockType)) {
        platform::Log::Error(LOG_TAG, std::string("GameData has no entry for ") + ::ToString(rockType), this);
        return;
    }
    // This stored data is what Arrive pays, so it must be set before the icon flies. The pool's
    // creation handler does that once, when the icon is made.
    rockData = gameData.GetRockData(rockType);
    if (platform::Image* image = iconImage.get()) image->sprite(rockData._sprite);
}

void OreToBurnUIElementController::OnInstantiated(PrefabPool& owner) {
    pool = platform::Ref<PrefabPool>(&owner);
}

// Scatters the icon to either side in x but only upwards in y, so icons of quick successive
// deposits do not cover each other. The spawn time is reset because a reused icon would otherwise
// count its delay from an earlier flight and leave at once.
void OreToBurnUIElementController::OnDrawnFromPool() {
    const platform::Vector3 drawn = transform().position();
    const float x = platform::Random::Range(drawn.x - SCATTER_X, drawn.x + SCATTER_X);
    const float y = platform::Random::Range(drawn.y, drawn.y + SCATTER_Y);
    transform().position(platform::Vector3(x, y, 0));
    spawnTime = platform::Time::time();
}

// Holds the icon still until the delay has passed, then draws it towards the forge until it is
// close enough to pay.
void OreToBurnUIElementController::OnUpdate() {
    if (!(platform::Time::time() > spawnTime + delay)) return;
    platform::Camera* camera = platform::Camera::main();
    platform::Transform* forge = CurrentForgeBurnPoint();
    if (camera == nullptr || forge == nullptr) {
        // Nowhere to fly to: pay now rather than leave the icon hanging with the ore's value.
        platform::Log::Error(LOG_TAG,
                             std::string("No ") + (camera == nullptr ? "main camera" : "forge") +
                                 " to fly to; the ore is credited where it is",
                             this);
        Arrive();
        return;
    }
    // Worked out again each frame, since the forge's place on screen shifts whenever the camera
    // moves.
    const platform::Vector3 forgeOnScreen = camera->WorldToScreenPoint(forge->position());
    const platform::Vector3 position = transform().position();
    // The share of the remaining way covered this frame, not a fixed step. With t at 0.1 and 200
    // left in x, the icon moves 20, then 18, and so on. It slows as it nears the forge, which is
    // why arrival is judged by a distance and not by equality.
    const float t = platform::Time::deltaTime() * FLY_RATE;
    const platform::Vector3 moved(platform::Mathf::Lerp(position.x, forgeOnScreen.x, t),
                                  platform::Mathf::Lerp(position.y, forgeOnScreen.y, t), 0);
    transform().position(moved);
    if ((moved - forgeOnScreen).sqrMagnitude() < ARRIVAL_DISTANCE_SQR) Arrive();
}

// Ends the flight. The ore is credited first and the icon given up after, so the payment uses the
// icon's data while it is still in use. Without a CurrencyController the value is not paid, but
// the icon still leaves the screen.
void OreToBurnUIElementController::Arrive() {
    if (CurrencyController* currency = CurrencyController::instance.get()) {
        currency->CreditDepositedRock(rockData);
    } else {
        platform::Log::Error(
            LOG_TAG, std::string("No CurrencyController instance to credit ") + ::ToString(rockData._type),
            this);
    }
    ReturnOrHide(*this, pool.get(), LOG_TAG);
}

// CoinPopup

void CoinPopup::Reflect(platform::TypeBuilder<CoinPopup>& type) {
    type.Field("_txtPopup", &CoinPopup::_txtPopup)
        .Field("_pool", &CoinPopup::_pool)
        .Method("Deleteme", &CoinPopup::Deleteme);
}

VELM_DEFINE_TYPE(CoinPopup, "CoinPopup")

void CoinPopup::SetMyValue(const std::string& val) {
    if (platform::Text* label = _txtPopup.get()) label->text(val);
}

// Ends the popup's life. OnUpdate has no limit of its own, so the popup keeps rising until this is
// called; Reflect registers it so that it can be called by name.
void CoinPopup::Deleteme() {
    ReturnOrHide(*this, _pool.get(), LOG_TAG);
}

void CoinPopup::OnInstantiated(PrefabPool& pool) {
    _pool = platform::Ref<PrefabPool>(&pool);
}

void CoinPopup::OnDrawnFromPool() {
    // Only x is scattered; height and depth stay as drawn.
    platform::Vector3 position = transform().position();
    position.x = platform::Random::Range(position.x - SCATTER_X, position.x + SCATTER_X);
    transform().position(position);
}

void CoinPopup::OnUpdate() {
    // Moves along the popup's own up direction, so a rotated popup rises at a slant. Scaling by
    // the frame time makes it cover RISE_SPEED units per second at any frame rate.
    transform().position(transform().position() +
                         transform().up() * (RISE_SPEED * platform::Time::deltaTime()));
}

// CoinUIParticle

void CoinUIParticle::Reflect(platform::TypeBuilder<CoinUIParticle>& type) {
    type.Field("_target", &CoinUIParticle::_target)
        .Field("_speed", &CoinUIParticle::_speed)
        .Field("_spawnOffset", &CoinUIParticle::_spawnOffset)
        .Field("_atOffset", &CoinUIParticle::_atOffset)
        .Field("_randomoffset", &CoinUIParticle::_randomoffset)
        .Field("_pool", &CoinUIParticle::_pool);
}

VELM_DEFINE_TYPE(CoinUIParticle, "CoinUIParticle")

void CoinUIParticle::OnInstantiated(PrefabPool& pool) {
    _pool = platform::Ref<PrefabPool>(&pool);
}

void CoinUIParticle::OnDrawnFromPool() {
    // Must be cleared on every draw: a reused coin still has it set from its last flight and would
    // skip the scatter stage.
    _atOffset = false;
    const platform::Vector3 drawn = transform().position();
    const float r = _randomoffset;
    const float x = platform::Random::Range(drawn.x - r, drawn.x + r);
    const float y = platform::Random::Range(drawn.y - r, drawn.y + r);
    const float z = platform::Random::Range(drawn.z - r, drawn.z + r);
    // Holds an absolute position, not an offset from the start. A coin drawn at x = 100 with
    // _randomoffset 20 gets an x between 80 and 120.
    _spawnOffset = platform::Vector3(x, y, z);
}

// Flies in two stages: first out to the scattered point at twice the speed factor, then on to the
// target. The flag is read again after the first stage, so the frame that reaches the scattered
// point also starts the second move.
void CoinUIParticle::OnUpdate() {
    const float dt = platform::Time::deltaTime();
    if (!_atOffset) {
        transform().position(platform::Vector3::Lerp(transform().position(), _spawnOffset, _speed * 2 * dt));
        if (platform::Vector3::Distance(transform().position(), _spawnOffset) < AT_OFFSET_DISTANCE)
            _atOffset = true;
    }
    platform::SceneObject* target = _target.get();
    if (target == nullptr) {
        // A coin with nowhere to go would otherwise stay on screen for good.
        platform::Log::Error(LOG_TAG, sceneObject().name() + " has no target; returned to its pool", this);
        ReturnToPool();
        return;
    }
    // Read each frame, so the coin follows a target that moves.
    const platform::Vector3 goal = target->transform().position();
    if (_atOffset) transform().position(platform::Vector3::Lerp(transform().position(), goal, _speed * dt));
    // Tested in both stages, so a coin that comes near enough to the target while still scattering
    // is returned as well.
    if (platform::Vector3::Distance(transform().position(), goal) < ARRIVAL_DISTANCE) ReturnToPool();
}

void CoinUIParticle::ReturnToPool() {
    ReturnOrHide(*this, _pool.get(), LOG_TAG);
}

// CoinExplosionController

void CoinExplosionController::Reflect(platform::TypeBuilder<CoinExplosionController>& type) {
    type.Field("_targetObj", &CoinExplosionController::_targetObj)
        .Field("_spawnPosition", &CoinExplosionController::_spawnPosition)
        .Field("can", &CoinExplosionController::can)
        .Field("_spawnNum", &CoinExplosionController::_spawnNum)
        .Field("_pool", &CoinExplosionController::_pool);
}

VELM_DEFINE_TYPE(CoinExplosionController, "CoinExplosionController")

void CoinExplosionController::OnAwake() {
    PrefabPool* pool = _pool.get();
    if (pool == nullptr) {
        platform::Log::Error(LOG_TAG, "No coin pool", this);
        return;
    }
    // Coins that the pool makes from now on get their target through this handler; CreateCoins
    // sets it for those made earlier.
    pool->_onInstanceCreated().Add(platform::Bind(this, &CoinExplosionController::OnCoinCreated));
}

void CoinExplosionController::OnDestroyed() {
    // Undoes the subscription made in OnAwake, so it has to bind the same object and method. The
    // pool may already be gone, in which case there is nothing to remove.
    if (PrefabPool* pool = _pool.get())
        pool->_onInstanceCreated().Remove(platform::Bind(this, &CoinExplosionController::OnCoinCreated));
}

void CoinExplosionController::OnCoinCreated(platform::SceneObject& coin, PrefabPool&) {
    if (auto* particle = coin.GetComponent<CoinUIParticle>()) particle->SetTarget(_targetObj.get());
}

// Launches a burst of coins from one point. All three references are checked before the first
// draw, so a missing one yields no coins at all rather than part of a burst. A num of zero or less
// draws nothing.
void CoinExplosionController::CreateCoins(int num) {
    PrefabPool* pool = _pool.get();
    platform::SceneObject* spawn = _spawnPosition.get();
    platform::Canvas* canvas = can.get();
    if (pool == nullptr || spawn == nullptr || canvas == nullptr) {
        platform::Log::Error(LOG_TAG,
                             std::string("CreateCoins: no ") + (pool == nullptr    ? "coin pool"
                                                                : spawn == nullptr ? "spawn position"
                                                                                   : "canvas"),
                             this);
        return;
    }
    // Read once, so all coins of the burst start together; each one's OnDrawnFromPool then picks
    // its own scattered point.
    const platform::Vector3 at = spawn->transform().position();
    for (int i = 0; i < num; ++i) {
        platform::SceneObject* coin =
            pool->AllocateFromPool(at, platform::Quaternion::identity, &canvas->transform());
        // Coins already launched keep flying. Since i counts those given so far, a failure at i =
        // 3 of 10 is logged as "3 of 10".
        if (coin == nullptr) {
            // A pool that gives none now gives none for the rest of this burst either.
            platform::Log::Error(
                LOG_TAG,
                "CreateCoins: the pool gave " + std::to_string(i) + " of " + std::to_string(num) + " coins",
                this);
            return;
        }
        // Coins made before this controller woke never heard the creation handler.
        if (auto* particle = coin->GetComponent<CoinUIParticle>()) {
            particle->SetTarget(_targetObj.get());
        } else {
            platform::Log::Error(LOG_TAG, "The coin " + coin->name() + " has no CoinUIParticle", coin);
        }
    }
}
