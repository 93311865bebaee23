/*
 * LevelController holds the ordered levels and singles out a current and a next one, while each
 * LevelBehaviour supplies the anchors, base and triggers the controller works with. The next
 * level's PlayersBase marks where the current level ends. SectionCompletedTrigger and
 * ProjectAnalyticsFacade meet through a static event alone, so neither holds a reference to the
 * other. The lists of levels, triggers and base parts are rebuilt in OnAwake and are not complete
 * before it.
 */
#pragma once
// The chain of levels along +z with their bases and section triggers, level completion, the
// section events sent to analytics, and the reward screen.

#include <cstdint>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticRef.h"
#include "platform/math/Vector3.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

class LevelBehaviour;
class PlayersBase;
class PlayerBaseElementAnimator;
class SectionCompletedTrigger;

// Decides which levels are active and when the current one is over. OnAwake registers the instance
// and OnDestroyed withdraws it, so callers of _pInstance must expect null.
class LevelController : public platform::Component {
    VELM_OBJECT(LevelController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[LevelController] ";

    static LevelController* _pInstance();
    static void _pInstance(LevelController* value);

    // The position in this list is the level number used by LoadLevel, the saved stage and the
    // section event.
    std::vector<platform::Ref<LevelBehaviour>> _levelBehaviours;
    // Stays -1 until a load succeeds.
    int _currentLevelIdx = -1;
    // Keeps a level from completing twice; LoadLevel resets it.
    bool _isCurrLevelComplete = false;

    int _pCurrentLevelIndex() const { return _currentLevelIdx; }
    LevelBehaviour* _pCurrentLevelBehaviour() const { return _currentLevel.get(); }
    // The base of the current level of the level controller, or null while there is no
    // controller, no current level or a level without a base.
    static PlayersBase* CurrentBase();
    // Changes the reference alone. Positions, active states and the index are handled by
    // LoadLevel, which is the way to switch levels.
    void _pCurrentLevelBehaviour(LevelBehaviour* value) {
        _currentLevel = platform::Ref<LevelBehaviour>(value);
    }
    LevelBehaviour* _pNextLevelBehaviour() const { return _nextLevel.get(); }
    void _pNextLevelBehaviour(LevelBehaviour* value) { _nextLevel = platform::Ref<LevelBehaviour>(value); }
    // The world z of the next level's base, or the largest float when there is no next level.
    float _pZForLevelComplete() const;

    // doAnimateBase lets the parts of the new level's base fall in. doTeleportPlayer carries the
    // miner and the camera focus across to the new joint, and has no effect while there is no
    // previous level.
    void LoadLevel(int levelIdx, bool doAnimateBase, bool doTeleportPlayer);
    void LoadNextLevel();
    void OnLevelComplete();
    // Both sectionIndex and the result count from 0.
    int GetGlobalSectionIndex(int levelIndex, int sectionIndex) const;

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

  private:
    platform::Ref<LevelBehaviour> _currentLevel;
    platform::Ref<LevelBehaviour> _nextLevel;
    static inline platform::StaticRef<LevelController> _instance;
};

// One stretch of the chain. Its start anchor is laid on the end anchor of the level before; if
// either is missing, the error is logged and the level is activated where it stands.
class LevelBehaviour : public platform::Component {
    VELM_OBJECT(LevelBehaviour, platform::Component)

  public:
    platform::Ref<platform::Transform> _startAnchor;
    platform::Ref<platform::Transform> _endAnchor;
    // Its z is the finish line of the level before this one, which cannot complete by walking if
    // this is null.
    platform::Ref<PlayersBase> _playersBase;
    std::vector<platform::Ref<SectionCompletedTrigger>> _sectionTriggers;

    platform::Transform* _pStartAnchor() const { return _startAnchor.get(); }
    platform::Transform* _pEndAnchor() const { return _endAnchor.get(); }
    PlayersBase* _pPlayersBase() const { return _playersBase.get(); }
    int _pNumSections() const { return static_cast<int>(_sectionTriggers.size()); }

    void OnAwake() override;
};

class PlayersBase : public platform::Component {
    VELM_OBJECT(PlayersBase, platform::Component)

  public:
    platform::Ref<platform::Transform> _upgradeArea;
    platform::Ref<platform::Transform> _forgeBurnPoint;
    std::vector<platform::Ref<PlayerBaseElementAnimator>> _elementAnimators;

    platform::Transform* _pUpgradeArea() const { return _upgradeArea.get(); }
    platform::Transform* _pForgeBurnPoint() const { return _forgeBurnPoint.get(); }

    // Starts all parts in the same call; their own delays spread out the landings.
    void Animate();
    void OnAwake() override;
};

// One part of a base that drops in from above.
class PlayerBaseElementAnimator : public platform::Component {
    VELM_OBJECT(PlayerBaseElementAnimator, platform::Component)

  public:
    // The starting height without a delay. Each second of delay adds 50 / 0.75 = 66.7 units, which
    // keeps the falling speed equal.
    static constexpr float DROP_START_Y_OFFSET = 50.0f;
    static constexpr float DROP_DURATION = 0.75f;

    // Added to the fall time: 0.3 makes the part land after 1.05 seconds.
    float _delay = 0;
    platform::Ref<platform::ParticleSystem> _particles;
    // In local space, so a part keeps its place in the base when the level is moved.
    platform::Vector3 _initPos;

    void Animate();
    void OnAwake() override;

  private:
    platform::Routine DropIn();
    // The latest drop, kept so that Animate can stop it before starting another.
    platform::RoutineHandle _dropIn;
};

// A trigger does not store its level; it reads the controller's current index at the moment of
// contact.
class SectionCompletedTrigger : public platform::Component {
    VELM_OBJECT(SectionCompletedTrigger, platform::Component)

  public:
    // The value is cast directly to the section index, so Section3 is reported as 2. Renumbering
    // would change the numbers sent to analytics.
    enum class ESection : std::int32_t {
        NOT_SET = -1,
        Section1 = 0,
        Section2 = 1,
        Section3 = 2,
        Section4 = 3,
        Section5 = 4,
        Section6 = 5,
        Section7 = 6,
        Section8 = 7,
        Section9 = 8,
        Section10 = 9,
    };
    using DOnTriggered = platform::Delegate<void(int, int)>;
    static constexpr const char* PLAYER_TAG = "Player";

    ESection _section = ESection::NOT_SET;
    platform::Ref<platform::Collider> _collider;

    // Raised with (level index, section index) the first time the miner enters a trigger.
    static platform::EventSink<int, int> _onTriggered();

    void OnAwake() override;
    void OnTriggerEnter(platform::Collider& other) override;
};

// Turns section events into "LevelComplete" analytics events.
class ProjectAnalyticsFacade : public platform::Component {
    VELM_OBJECT(ProjectAnalyticsFacade, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[ProjectAnalyticsFacade] ";
    static constexpr const char* LEVEL_COMPLETE_EVENT = "LevelComplete";
    static constexpr const char* LEVEL_KEY = "Level";

    void OnSectionCompleted(int levelIndex, int sectionIndex);
    // Takes the section number running across levels, counted from 1, and not a level index.
    void OnAnalyticsLevelComplete(int analyticsLevelID);

    void OnAwake() override;
    void OnDestroyed() override;
};

// Chooses the picture, while UIController opens and closes the panel around it.
class RewardController : public platform::Component {
    VELM_OBJECT(RewardController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[RewardController] ";
    static const int ANIMATOR_ID_Visible;

    // The first controller created.
    static inline platform::StaticRef<RewardController> instance;

    // Indexed by the reward number itself, with no shift by one.
    std::vector<platform::Ref<platform::SceneObject>> Rewards;
    platform::Ref<platform::Animator> _myAnim;

    void ShowReward(int rew);
    void HideScreen();
    void ClearRewards();
    void SetVisible(bool visible);

    void OnAwake() override;
};

// Marks the reward screen; no behaviour.
class RewardScreen : public platform::Component {
    VELM_OBJECT(RewardScreen, platform::Component)
};
