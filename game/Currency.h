#pragma once
// Carried ore, forge deposits with their flying icons, money and purchases, the TNT count, and
// the coin popups and coin burst of the HUD.

#include <map>

#include "framework/pools/PrefabPool.h"
#include "game/GameData.h"
#include "game/RockType.h"
#include "platform/animation/Animator.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/StaticRef.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CurrencyController : public platform::Component {
    VELM_OBJECT(CurrencyController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[CurrencyController] ";
    static const int ANIMATOR_ID_CurrentTnt;
    static constexpr float MIN_TIME_BETWEEN_ROCK_DEPOSITS = 0.05f;
    static constexpr int ORE_ICON_POOL_SIZE = 100;
    static constexpr float ORE_ICON_SCREEN_RISE = 100;
    static constexpr int PURCHASE_COIN_COUNT = 15;

    // The first controller created.
    static inline platform::StaticRef<CurrencyController> instance;

    // Configuration.
    platform::Ref<platform::Animator> _tnt_UI_Animator;
    int _defaultMoney = 3000;
    bool SpawnSilver = false;
    bool SpawnGold = false;
    bool SpawnTopaz = false;
    bool SpawnRuby = false;
    bool SpawnEmerald = false;
    int _tntCarried = 0;
    platform::Ref<platform::SceneObject> _oreToBurnUIFloaterPrefab;

    // Run-time state.
    float timeOfLastRockDeposit = -3.4028235e38f;

    // What changed, for the HUD (or anything else) to show; every controller raises them.
    // The carried count of a kind.
    static platform::EventSink<RockType, int> _onCarriedRocksCountChanged() {
        return carriedRocksCountChanged_.Sink();
    }
    // The money held.
    static platform::EventSink<float> _onMoneyValueChanged() { return moneyValueChanged_.Sink(); }
    // The TNT charges held.
    static platform::EventSink<int> _onTntCountChanged() { return tntCountChanged_.Sink(); }
    // A deposited ore of that kind paid its value (just before the money grows by it).
    static platform::EventSink<RockType, float> _onRockCredited() { return rockCredited_.Sink(); }
    // The next power level was bought (before its price is paid); the number of coins to burst.
    static platform::EventSink<int> _onUpgradePurchased() { return upgradePurchased_.Sink(); }

    void AddToCarriedRocks(RockType rockType);
    int GetNumCarriedRocks(RockType rockType) const;
    void UpdateDepositRocks();
    void DepositRock(RockType rockType);
    void IncrementCurrentMoney(float mon);
    void DecrementCurrentMoney(float mon);
    void IncrementTnt();
    void DecrementTnt();
    int ReturnCurrentTnt() const { return _tntCarried; }
    void PurchaseNewUpgrade();

    void OnCarriedRocksChanged(RockType rockType);
    void OnMoneyChanged();
    void OnTnTChanged();

    // Turns one deposited ore into money: refreshes its held-ore widget, shows the money gained
    // and adds the ore's value. Called when its icon reaches the forge, or at once when no icon
    // can be shown.
    void CreditDepositedRock(const GameData::RockData& rockData);

    void OnAwake() override;
    void OnStart() override;

  private:
    void CreateOreIconPool(RockType rockType);
    // Draws the kind's flying icon above the miner; false (logged) when none could be shown.
    bool ShowDepositedRockIcon(RockType rockType);

    std::map<RockType, int> _carriedRocks;
    std::map<RockType, platform::Ref<PrefabPool>> _oreToBurnUIFloaterPools;

    static inline platform::StaticEvent<RockType, int> carriedRocksCountChanged_;
    static inline platform::StaticEvent<float> moneyValueChanged_;
    static inline platform::StaticEvent<int> tntCountChanged_;
    static inline platform::StaticEvent<RockType, float> rockCredited_;
    static inline platform::StaticEvent<int> upgradePurchased_;
};

// A deposited ore's icon flying on screen to the forge; credits the ore's value on arrival.
class OreToBurnUIElementController : public platform::Component, public PrefabPool::IPoolCallbacks {
    VELM_OBJECT(OreToBurnUIElementController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[OreToBurnUIElementController] ";
    static constexpr float SCATTER_X = 50;
    static constexpr float SCATTER_Y = 86;
    static constexpr float FLY_RATE = 5;
    static constexpr float ARRIVAL_DISTANCE_SQR = 10000;

    float delay = 0;
    platform::Ref<platform::Image> iconImage;
    float spawnTime = 0;
    platform::Ref<PrefabPool> pool;
    GameData::RockData rockData;

    void SetRock(RockType rockType);
    void OnInstantiated(PrefabPool& owner) override;
    void OnDrawnFromPool() override;
    void OnUpdate() override;

    // The icons on `root` or below it whose objects are active (the icons in flight there), as
    // many as GetComponentsInChildren finds, without a walk over everything else on the HUD.
    static int CountActiveUnder(const platform::SceneObject& root);

    OreToBurnUIElementController();
    ~OreToBurnUIElementController() override;

  private:
    void Arrive();
    // Every icon alive, in no particular order.
    static std::vector<OreToBurnUIElementController*>& Alive();
};

// The label that shows the money gained.
class CoinPopup : public platform::Component, public PrefabPool::IPoolCallbacks {
    VELM_OBJECT(CoinPopup, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[CoinPopup] ";
    static constexpr float SCATTER_X = 150;
    static constexpr float RISE_SPEED = 300;

    platform::Ref<platform::Text> _txtPopup;
    platform::Ref<PrefabPool> _pool;

    void SetMyValue(const std::string& val);
    // The end of the popup's animation hands it back.
    void Deleteme();
    void OnInstantiated(PrefabPool& pool) override;
    void OnDrawnFromPool() override;
    void OnUpdate() override;
};

// One coin of the purchase burst: scatters, then flies to its target.
class CoinUIParticle : public platform::Component, public PrefabPool::IPoolCallbacks {
    VELM_OBJECT(CoinUIParticle, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[CoinUIParticle] ";
    static constexpr float AT_OFFSET_DISTANCE = 0.1f;
    static constexpr float ARRIVAL_DISTANCE = 0.3f;

    platform::Ref<platform::SceneObject> _target;
    float _speed = 0;
    platform::Vector3 _spawnOffset;
    bool _atOffset = false;
    float _randomoffset = 0;
    platform::Ref<PrefabPool> _pool;

    void SetTarget(platform::SceneObject* targ) { _target = platform::Ref<platform::SceneObject>(targ); }
    void OnInstantiated(PrefabPool& pool) override;
    void OnDrawnFromPool() override;
    void OnUpdate() override;

  private:
    void ReturnToPool();
};

// Owns the coin burst that flies to the money counter.
class CoinExplosionController : public platform::Component {
    VELM_OBJECT(CoinExplosionController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[CoinExplosionController] ";

    platform::Ref<platform::SceneObject> _targetObj;
    platform::Ref<platform::SceneObject> _spawnPosition;
    platform::Ref<platform::Canvas> can;
    int _spawnNum = 0;
    platform::Ref<PrefabPool> _pool;

    void CreateCoins(int num);
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    void OnCoinCreated(platform::SceneObject& coin, PrefabPool& pool);
};
