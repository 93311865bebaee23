/*
 * Runs play from one level to the next. LevelController gathers its levels in OnAwake, OnStart
 * loads the one after the highest completed, and OnUpdate ends the level once the miner's z passes
 * the next level's base. LoadLevel brings the new current level to the origin, joins the following
 * one to its end and carries the miner and camera focus along. Section triggers raise one static
 * event, which ProjectAnalyticsFacade turns into a section number running across levels. Base
 * parts fall into place in their own routines, and RewardController switches the reward pictures.
 */
#include "game/Levels.h"

#include <limits>
#include <optional>
#include <string>

#include "framework/analytics/AnalyticsFacade.h"
#include "game/CameraEffects.h"
#include "game/Hud.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/StaticEvent.h"
#include "platform/scene/Time.h"

using platform::Log;
using platform::Ref;
using platform::Vector3;

// ---- LevelController ----

void LevelController::Reflect(platform::TypeBuilder<LevelController>& type) {
    type.Field("_levelBehaviours", &LevelController::_levelBehaviours)
        .Field("_currentLevelIdx", &LevelController::_currentLevelIdx)
        .Field("_isCurrLevelComplete", &LevelController::_isCurrLevelComplete);
}

VELM_DEFINE_TYPE(LevelController, "LevelController")

LevelController* LevelController::_pInstance() {
    return _instance.get();
}

void LevelController::_pInstance(LevelController* value) {
    _instance = Ref<LevelController>(value);
}

PlayersBase* LevelController::CurrentBase() {
    const LevelController* levels = _pInstance();
    const LevelBehaviour* level = levels != nullptr ? levels->_pCurrentLevelBehaviour() : nullptr;
    return level != nullptr ? level->_pPlayersBase() : nullptr;
}

float LevelController::_pZForLevelComplete() const {
    const LevelBehaviour* next = _pNextLevelBehaviour();
    const PlayersBase* base = next != nullptr ? next->_pPlayersBase() : nullptr;
    // Without a next base to walk past, the level never completes.
    if (base == nullptr) return std::numeric_limits<float>::max();
    return base->transform().position().z;
}

// Makes levelIdx the current level and attaches the one after it. A bad index or an empty entry is
// logged and returns before anything changes, so the old level stays loaded; OnStart relies on
// this to try a second index.
void LevelController::LoadLevel(int levelIdx, bool doAnimateBase, bool doTeleportPlayer) {
    const int count = static_cast<int>(_levelBehaviours.size());
    if (levelIdx < 0 || levelIdx >= count) {
        Log::Error("Level index " + std::to_string(levelIdx) +
                       " is out of bounds - max level index = " + std::to_string(count - 1),
                   this);
        return;
    }
    LevelBehaviour* current = _levelBehaviours[static_cast<std::size_t>(levelIdx)].get();
    if (current == nullptr) {
        Log::Error(LOG_TAG, "Level " + std::to_string(levelIdx) + " is missing", this);
        return;
    }

    // Switching every level off first means a jump to any index leaves just the two levels
    // switched on below.
    for (const Ref<LevelBehaviour>& level : _levelBehaviours)
        if (LevelBehaviour* behaviour = level.get()) behaviour->sceneObject().SetActive(false);

    // The miner and the camera keep their place relative to where the old level met the new one.
    PlayerController* miner = PlayerController::_pInstance();
    CameraController* camera = CameraController::_pInstance();
    platform::Transform* focus = camera != nullptr ? camera->_pCameraFocusPoint() : nullptr;
    std::optional<Vector3> minerOffset;
    std::optional<Vector3> focusOffset;
    // Must run before the index, the current level or any position changes: here the current level
    // is still the old one, and its end anchor still stands where the miner walked. On the first
    // load there is no old level, so both offsets stay empty and nothing is teleported.
    if (const LevelBehaviour* previous = _pCurrentLevelBehaviour()) {
        if (const platform::Transform* end = previous->_pEndAnchor()) {
            if (miner != nullptr) minerOffset = miner->transform().position() - end->position();
            if (focus != nullptr) focusOffset = focus->position() - end->position();
        } else {
            Log::Error(LOG_TAG, previous->sceneObject().name() + " has no end anchor", this);
        }
    }

    _currentLevelIdx = levelIdx;
    _pCurrentLevelBehaviour(current);
    // Going back to the origin at each load keeps positions from growing level after level. It has
    // to happen before the end anchor is read below, because the next level is placed from that
    // point.
    current->transform().position(Vector3::zero);
    PlayersBase* base = current->_pPlayersBase();
    // This base was switched off while its level was the next one, so activating the level alone
    // would not bring it back.
    if (base != nullptr) base->sceneObject().SetActive(true);
    current->sceneObject().SetActive(true);

    if (doAnimateBase && base != nullptr) base->Animate();

    LevelBehaviour* next = nullptr;
    if (levelIdx < count - 1) next = _levelBehaviours[static_cast<std::size_t>(levelIdx) + 1].get();
    // Also stored when null: on the last level this clears the old reference, and
    // _pZForLevelComplete then returns the largest float.
    _pNextLevelBehaviour(next);
    if (next != nullptr) {
        const platform::Transform* end = current->_pEndAnchor();
        const platform::Transform* start = next->_pStartAnchor();
        if (end != nullptr && start != nullptr) {
            // Subtracting the anchor's local position makes the two anchors meet: an end at z 100
            // and a start anchor at local z 5 put the level at z 95. This assumes the anchor sits
            // directly under a level object that is neither rotated nor scaled.
            next->transform().position(end->position() - start->localPosition());
        } else {
            Log::Error(LOG_TAG,
                       "Cannot join " + next->sceneObject().name() + " to " + current->sceneObject().name() +
                           ": an anchor is missing",
                       this);
        }
        // The next base stays hidden until its level becomes current and it can drop in. Its
        // transform is still read meanwhile as the finish line of the current level.
        if (PlayersBase* nextBase = next->_pPlayersBase()) nextBase->sceneObject().SetActive(false);
        next->sceneObject().SetActive(true);
    }

    if (doTeleportPlayer && (minerOffset || focusOffset)) {
        if (const platform::Transform* start = current->_pStartAnchor()) {
            // A miner 3 units past the old end anchor lands 3 units past the new start anchor, so
            // the move to the origin keeps the distance to the joint. An offset is set only when
            // its object was found above, so miner and focus are not null here.
            if (minerOffset) miner->transform().position(start->position() + *minerOffset);
            if (focusOffset) focus->position(start->position() + *focusOffset);
        } else {
            Log::Error(LOG_TAG, current->sceneObject().name() + " has no start anchor", this);
        }
    }

    // Cleared last, so the completion check starts again with the new finish line and the miner's
    // new position in place.
    _isCurrLevelComplete = false;
}

void LevelController::LoadNextLevel() {
    // From the initial index -1 this loads level 0. On the last level the index is out of bounds,
    // so LoadLevel logs an error and the level stays.
    LoadLevel(_currentLevelIdx + 1, true, true);
}

void LevelController::OnLevelComplete() {
    // The flag is set before the other steps, so a repeated call neither saves, locks the input
    // nor opens the panel again until another load clears it.
    if (_isCurrLevelComplete || _pCurrentLevelBehaviour() == nullptr) return;
    _isCurrLevelComplete = true;
    PlayerData::_pHighestCompletedStage(_currentLevelIdx);
    if (PlayerController* miner = PlayerController::_pInstance()) miner->_pInputLocked(true);
    if (UIController* ui = UIController::instance.get()) ui->ShowLevelCompletePanel();
}

// Adds the section counts of all earlier levels. If levels 0 and 1 have 3 and 4 sections, section
// 2 of level 2 becomes 2 + 7 = 9. Level 0 and the unknown level -1 add nothing, and neither do
// empty entries.
int LevelController::GetGlobalSectionIndex(int levelIndex, int sectionIndex) const {
    if (levelIndex <= 0) return sectionIndex;
    int sections = 0;
    const std::size_t levelsBefore = static_cast<std::size_t>(levelIndex);
    for (std::size_t i = 0; i < levelsBefore && i < _levelBehaviours.size(); ++i)
        if (const LevelBehaviour* level = _levelBehaviours[i].get()) sections += level->_pNumSections();
    return sectionIndex + sections;
}

void LevelController::OnAwake() {
    _pInstance(this);
    // The list is rebuilt from the children, whatever it held before. The order in which the
    // search returns them becomes the level numbering, which the saved stage also refers to.
    _levelBehaviours.clear();
    for (LevelBehaviour* level : sceneObject().GetComponentsInChildren<LevelBehaviour>(true))
        _levelBehaviours.emplace_back(level);
}

void LevelController::OnStart() {
    // A saved 2 starts level 3; without a save level 0 starts.
    const std::optional<int> completed = PlayerData::_pHighestCompletedStage();
    int index = 0;
    if (completed) {
        // The largest int cannot be followed; it is out of bounds either way.
        index = *completed < std::numeric_limits<int>::max() ? *completed + 1 : *completed;
    }
    const int count = static_cast<int>(_levelBehaviours.size());
    LoadLevel(index, false, true);
    // An index within bounds is not tried again, and without levels there is nothing to fall back
    // to. Beyond this line the index is out of bounds, which takes a saved value, so completed can
    // be dereferenced below.
    if (count == 0 || (index >= 0 && index < count)) return;

    // A save from a content version with more levels, or a damaged one: loading nothing would
    // leave nothing to play at every start, so the nearest level is played instead.
    const bool belowFirst = index < 0;
    // With 5 levels, a saved 7 gives index 8 and falls back to level 4; so does a saved 4, when
    // every level is done. A saved -5 gives index -4 and falls back to level 0.
    const int nearest = belowFirst ? 0 : count - 1;
    Log::Warning(
        LOG_TAG,
        std::string("The saved \"") + PlayerData::PPK_STAGE + "\" " + std::to_string(*completed) +
            (belowFirst ? " is below -1: starting the first level"
                        : " leaves no level to play: starting the last level, " + std::to_string(nearest)),
        this);
    LoadLevel(nearest, false, true);
}

void LevelController::OnUpdate() {
    if (_isCurrLevelComplete || _pCurrentLevelBehaviour() == nullptr) return;
    const PlayerController* miner = PlayerController::_pInstance();
    if (miner == nullptr) return;
    // Without a next base the limit is the largest float, which no finite z exceeds.
    if (miner->transform().position().z > _pZForLevelComplete()) OnLevelComplete();
}

void LevelController::OnDestroyed() {
    // Another controller may have registered itself since; comparing first keeps its entry from
    // being wiped.
    if (_pInstance() == this) _pInstance(nullptr);
}

// ---- LevelBehaviour ----

void LevelBehaviour::Reflect(platform::TypeBuilder<LevelBehaviour>& type) {
    type.Field("_startAnchor", &LevelBehaviour::_startAnchor)
        .Field("_endAnchor", &LevelBehaviour::_endAnchor)
        .Field("_playersBase", &LevelBehaviour::_playersBase)
        .Field("_sectionTriggers", &LevelBehaviour::_sectionTriggers);
}

VELM_DEFINE_TYPE(LevelBehaviour, "LevelBehaviour")

void LevelBehaviour::OnAwake() {
    // The length of this list is the level's section count, so adding or removing a trigger shifts
    // the global section numbers of all later levels.
    _sectionTriggers.clear();
    for (SectionCompletedTrigger* trigger :
         sceneObject().GetComponentsInChildren<SectionCompletedTrigger>(false))
        _sectionTriggers.emplace_back(trigger);
}

// ---- PlayersBase ----

void PlayersBase::Reflect(platform::TypeBuilder<PlayersBase>& type) {
    type.Field("_upgradeArea", &PlayersBase::_upgradeArea)
        .Field("_forgeBurnPoint", &PlayersBase::_forgeBurnPoint)
        .Field("_elementAnimators", &PlayersBase::_elementAnimators);
}

VELM_DEFINE_TYPE(PlayersBase, "PlayersBase")

void PlayersBase::Animate() {
    for (const Ref<PlayerBaseElementAnimator>& element : _elementAnimators)
        if (PlayerBaseElementAnimator* animator = element.get()) animator->Animate();
}

void PlayersBase::OnAwake() {
    _elementAnimators.clear();
    for (PlayerBaseElementAnimator* element :
         sceneObject().GetComponentsInChildren<PlayerBaseElementAnimator>(false))
        _elementAnimators.emplace_back(element);
}

// ---- PlayerBaseElementAnimator ----

void PlayerBaseElementAnimator::Reflect(platform::TypeBuilder<PlayerBaseElementAnimator>& type) {
    type.Field("_delay", &PlayerBaseElementAnimator::_delay)
        .Field("_particles", &PlayerBaseElementAnimator::_particles)
        .Field("_initPos", &PlayerBaseElementAnimator::_initPos);
}

VELM_DEFINE_TYPE(PlayerBaseElementAnimator, "PlayerBaseElementAnimator")

void PlayerBaseElementAnimator::Animate() {
    // A new drop replaces one still under way, so two never fight over the position.
    StopRoutine(_dropIn);
    _dropIn = StartRoutine(DropIn());
}

void PlayerBaseElementAnimator::OnAwake() {
    // Taken before any drop moves the part. Reading it in the middle of a drop would turn a raised
    // position into the resting place.
    _initPos = transform().localPosition();
}

// With a delay of 0.25, t starts at -0.25 and the part at (1 + 0.25 / 0.75) * 50 = 66.7 above its
// place. It passes 50 after 0.25 seconds and lands after one second in all.
platform::Routine PlayerBaseElementAnimator::DropIn() {
    // The delay is spent falling from higher up, so every part falls at the same speed.
    float t = -_delay;
    while (t < DROP_DURATION) {
        transform().localPosition(_initPos + Vector3::up * ((1 - t / DROP_DURATION) * DROP_START_Y_OFFSET));
        platform::NextFrame nextFrame;
        co_await nextFrame;
        t += platform::Time::deltaTime();
    }
    if (CameraController* camera = CameraController::_pInstance()) camera->Shake(5, 3, 10);
    if (platform::ParticleSystem* particles = _particles.get()) particles->Play();
    // Time advances in frame-sized steps, so the last position written in the loop is still a
    // little above the ground; this sets the exact resting place.
    transform().localPosition(_initPos);
}

// ---- SectionCompletedTrigger ----

void SectionCompletedTrigger::Reflect(platform::TypeBuilder<SectionCompletedTrigger>& type) {
    type.Field("_section", &SectionCompletedTrigger::_section)
        .Field("_collider", &SectionCompletedTrigger::_collider);
}

VELM_DEFINE_TYPE(SectionCompletedTrigger, "SectionCompletedTrigger")

namespace {
// One event serves all triggers and is created on the first call. Other code reaches it through
// the sink from _onTriggered, while raising it is left to OnTriggerEnter.
platform::Event<int, int>& SectionTriggeredEvent() {
    // Tests start each case with no listener from the previous one.
    static platform::StaticEvent<int, int> event;
    return event;
}
}  // namespace

platform::EventSink<int, int> SectionCompletedTrigger::_onTriggered() {
    return SectionTriggeredEvent().Sink();
}

void SectionCompletedTrigger::OnAwake() {
    _collider = Ref<platform::Collider>(GetComponent<platform::Collider>());
}

void SectionCompletedTrigger::OnTriggerEnter(platform::Collider& other) {
    if (!other.sceneObject().CompareTag(PLAYER_TAG)) return;
    // Disabled for good, so the section reports once.
    if (platform::Collider* own = _collider.get()) own->enabled(false);
    platform::Event<int, int>& triggered = SectionTriggeredEvent();
    // The collider is already off here, so an entry that happens without listeners is used up and
    // not reported later.
    if (!triggered.HasSubscribers()) return;
    // Without a level controller the level is unknown (-1); listeners report that.
    const LevelController* levels = LevelController::_pInstance();
    triggered.Raise(levels != nullptr ? levels->_currentLevelIdx : -1, static_cast<int>(_section));
}

// ---- ProjectAnalyticsFacade ----

void ProjectAnalyticsFacade::Reflect(platform::TypeBuilder<ProjectAnalyticsFacade>&) {}

VELM_DEFINE_TYPE(ProjectAnalyticsFacade, "ProjectAnalyticsFacade")

void ProjectAnalyticsFacade::OnSectionCompleted(int levelIndex, int sectionIndex) {
    const LevelController* levels = LevelController::_pInstance();
    if (levels == nullptr) {
        Log::Error(LOG_TAG, "OnSectionCompleted: No LevelController instance", this);
        return;
    }
    // GetGlobalSectionIndex counts from 0 and analytics from 1: the first section of level 0 is
    // sent as 1.
    OnAnalyticsLevelComplete(levels->GetGlobalSectionIndex(levelIndex, sectionIndex) + 1);
}

void ProjectAnalyticsFacade::OnAnalyticsLevelComplete(int analyticsLevelID) {
    using VelmEngine::Analytics::AnalyticsFacade;
    AnalyticsFacade* analytics = AnalyticsFacade::_pInstance();
    if (analytics == nullptr) {
        Log::Error(LOG_TAG, "OnAnalyticsLevelComplete: No AnalyticsFacade instance", this);
        return;
    }
    VelmEngine::Analytics::AnalyticsData data;
    data[LEVEL_KEY] = std::int32_t{analyticsLevelID};
    analytics->CustomEvent(LEVEL_COMPLETE_EVENT, data);
}

void ProjectAnalyticsFacade::OnAwake() {
    SectionCompletedTrigger::_onTriggered().Add(
        SectionCompletedTrigger::DOnTriggered::Bind(this, &ProjectAnalyticsFacade::OnSectionCompleted));
}

void ProjectAnalyticsFacade::OnDestroyed() {
    // The delegate is bound anew, so it must name the same object and method as in OnAwake to
    // match. The event is static and outlives this component; a subscription left behind would
    // still point at it.
    SectionCompletedTrigger::_onTriggered().Remove(
        SectionCompletedTrigger::DOnTriggered::Bind(this, &ProjectAnalyticsFacade::OnSectionCompleted));
}

// ---- RewardController ----

const int RewardController::ANIMATOR_ID_Visible = platform::Animator::StringToHash("Visible");

void RewardController::Reflect(platform::TypeBuilder<RewardController>& type) {
    type.Field("Rewards", &RewardController::Rewards)
        .Field("_myAnim", &RewardController::_myAnim)
        .Method("HideScreen", &RewardController::HideScreen);
}

VELM_DEFINE_TYPE(RewardController, "RewardController")

void RewardController::ShowReward(int rew) {
    // Zero and negative numbers mean no reward and do nothing. With 4 entries in Rewards the
    // usable numbers are 1 to 3, so entry 0 is not shown here.
    if (rew <= 0) return;
    if (static_cast<std::size_t>(rew) >= Rewards.size()) {
        Log::Error(LOG_TAG,
                   "No reward picture " + std::to_string(rew) + " (there are " +
                       std::to_string(Rewards.size()) + ")",
                   this);
        return;
    }
    // Hiding the old picture first leaves at most one visible. If the chosen entry is empty the
    // panel still opens, without a picture.
    ClearRewards();
    if (platform::SceneObject* picture = Rewards[static_cast<std::size_t>(rew)].get())
        picture->SetActive(true);
    if (UIController* ui = UIController::instance.get()) ui->ShowRewardPanel();
}

void RewardController::HideScreen() {
    ClearRewards();
    if (UIController* ui = UIController::instance.get()) ui->HideRewardPanel();
}

void RewardController::ClearRewards() {
    for (const Ref<platform::SceneObject>& reward : Rewards)
        if (platform::SceneObject* picture = reward.get()) picture->SetActive(false);
}

void RewardController::SetVisible(bool visible) {
    if (platform::Animator* animator = _myAnim.get()) animator->SetBool(ANIMATOR_ID_Visible, visible);
}

void RewardController::OnAwake() {
    // A later controller does not replace the first while that one exists, unlike LevelController,
    // where the last to wake takes over.
    if (!instance) instance = Ref<RewardController>(this);
}

void RewardScreen::Reflect(platform::TypeBuilder<RewardScreen>&) {}

VELM_DEFINE_TYPE(RewardScreen, "RewardScreen")
