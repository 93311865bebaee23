#include "game/Levels.h"

#include "platform/core/StaticReset.h"

void LevelController::Reflect(platform::TypeBuilder<LevelController>& type) {
    type.Field("_levelBehaviours", &LevelController::_levelBehaviours)
        .Field("_currentLevelIdx", &LevelController::_currentLevelIdx)
        .Field("_isCurrLevelComplete", &LevelController::_isCurrLevelComplete);
}

VELM_DEFINE_TYPE(LevelController, "LevelController")

LevelController* LevelController::_pInstance() {
    return {};
}

void LevelController::_pInstance(LevelController*) {}

float LevelController::_pZForLevelComplete() const {
    return {};
}

void LevelController::LoadLevel(int, bool, bool) {}

void LevelController::LoadNextLevel() {}

void LevelController::OnLevelComplete() {}

int LevelController::GetGlobalSectionIndex(int, int) const {
    return {};
}

void LevelController::OnAwake() {}

void LevelController::OnStart() {}

void LevelController::OnUpdate() {}

void LevelController::OnDestroyed() {}

void LevelBehaviour::Reflect(platform::TypeBuilder<LevelBehaviour>& type) {
    type.Field("_startAnchor", &LevelBehaviour::_startAnchor)
        .Field("_endAnchor", &LevelBehaviour::_endAnchor)
        .Field("_playersBase", &LevelBehaviour::_playersBase)
        .Field("_sectionTriggers", &LevelBehaviour::_sectionTriggers);
}

VELM_DEFINE_TYPE(LevelBehaviour, "LevelBehaviour")

void LevelBehaviour::OnAwake() {}

void PlayersBase::Reflect(platform::TypeBuilder<PlayersBase>& type) {
    type.Field("_upgradeArea", &PlayersBase::_upgradeArea)
        .Field("_forgeBurnPoint", &PlayersBase::_forgeBurnPoint)
        .Field("_elementAnimators", &PlayersBase::_elementAnimators);
}

VELM_DEFINE_TYPE(PlayersBase, "PlayersBase")

void PlayersBase::Animate() {}

void PlayersBase::OnAwake() {}

void PlayerBaseElementAnimator::Reflect(platform::TypeBuilder<PlayerBaseElementAnimator>& type) {
    type.Field("_delay", &PlayerBaseElementAnimator::_delay)
        .Field("_particles", &PlayerBaseElementAnimator::_particles)
        .Field("_initPos", &PlayerBaseElementAnimator::_initPos);
}

VELM_DEFINE_TYPE(PlayerBaseElementAnimator, "PlayerBaseElementAnimator")

void PlayerBaseElementAnimator::Animate() {}

void PlayerBaseElementAnimator::OnAwake() {}

platform::Routine PlayerBaseElementAnimator::DropIn() {
    return {};
}

void SectionCompletedTrigger::Reflect(platform::TypeBuilder<SectionCompletedTrigger>& type) {
    type.Field("_section", &SectionCompletedTrigger::_section)
        .Field("_collider", &SectionCompletedTrigger::_collider);
}

VELM_DEFINE_TYPE(SectionCompletedTrigger, "SectionCompletedTrigger")

platform::Event<int, int>& SectionCompletedTrigger::_onTriggered() {
    static platform::Event<int, int> event;
    // Tests start each case with no listener from the previous one.
    static const bool resetRegistered = platform::StaticReset::Register([] { event.Clear(); });
    (void)resetRegistered;
    return event;
}

void SectionCompletedTrigger::OnAwake() {}

void SectionCompletedTrigger::OnTriggerEnter(platform::Collider&) {}

void ProjectAnalyticsFacade::Reflect(platform::TypeBuilder<ProjectAnalyticsFacade>&) {}

VELM_DEFINE_TYPE(ProjectAnalyticsFacade, "ProjectAnalyticsFacade")

void ProjectAnalyticsFacade::OnSectionCompleted(int, int) {}

void ProjectAnalyticsFacade::OnAnalyticsLevelComplete(int) {}

void ProjectAnalyticsFacade::OnAwake() {}

void ProjectAnalyticsFacade::OnDestroyed() {}

void RewardController::Reflect(platform::TypeBuilder<RewardController>& type) {
    type.Field("Rewards", &RewardController::Rewards)
        .Field("_myAnim", &RewardController::_myAnim)
        .Method("HideScreen", &RewardController::HideScreen);
}

VELM_DEFINE_TYPE(RewardController, "RewardController")

void RewardController::ShowReward(int) {}

void RewardController::HideScreen() {}

void RewardController::ClearRewards() {}

void RewardController::SetVisible(bool) {}

void RewardController::OnAwake() {}

void RewardScreen::Reflect(platform::TypeBuilder<RewardScreen>&) {}

VELM_DEFINE_TYPE(RewardScreen, "RewardScreen")
