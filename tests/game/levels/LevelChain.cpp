/*
 * Builds a level controller and its levels in code and hands back pointers to the pieces that
 * tests look at. The root stays inactive while levels, anchors, bases, parts and triggers are
 * added below it and their fields are set; activating it last lets the components wake with their
 * references in place. The pointers own nothing and are valid only as long as the scene objects
 * live, and the lists share the level index.
 */
#include "tests/game/levels/LevelChain.h"

#include <string>

#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace velm::test {

using platform::Ref;
using platform::SceneObject;
using platform::Vector3;

const Vector3 LevelChain::kPartPosition(2, 0, 0);

namespace {

// The position is set after the parenting, so it counts from the parent, wherever that stands.
SceneObject& Child(SceneObject& parent, const std::string& name, const Vector3& localPosition) {
    SceneObject& child = SceneObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().localPosition(localPosition);
    return child;
}

}  // namespace

LevelChain LevelChain::Build(const std::vector<int>& sectionCounts) {
    LevelChain chain;
    SceneObject& root = SceneObject::Create("Levels");
    root.SetActive(false);
    chain.controller = &root.AddComponent<LevelController>();
    for (std::size_t i = 0; i < sectionCounts.size(); ++i) {
        const std::string name = "Level" + std::to_string(i);
        // Level 0 stands at x = 100 and level 2 at x = 300; none is at the origin, so a level
        // found there was moved by loading.
        SceneObject& levelObject = Child(root, name, Vector3(100.0f * static_cast<float>(i + 1), 0, 0));
        auto& level = levelObject.AddComponent<LevelBehaviour>();
        level._startAnchor =
            Ref<platform::Transform>(&Child(levelObject, "Start", Vector3(0, 0, kStartZ)).transform());
        // This is local z 31. Putting the next level's start anchor (local z 1) on it leaves the
        // two level origins 30 apart, not 31.
        level._endAnchor = Ref<platform::Transform>(
            &Child(levelObject, "End", Vector3(0, 0, kStartZ + kLength)).transform());

        SceneObject& baseObject = Child(levelObject, name + "Base", Vector3(0, 0, kBaseZ));
        level._playersBase = Ref<PlayersBase>(&baseObject.AddComponent<PlayersBase>());
        auto& quick = Child(baseObject, "Forge", kPartPosition).AddComponent<PlayerBaseElementAnimator>();
        SceneObject& lateObject = Child(baseObject, "Roof", kPartPosition);
        auto& late = lateObject.AddComponent<PlayerBaseElementAnimator>();
        late._delay = 0.75f;
        auto& dust = lateObject.AddComponent<platform::ParticleSystem>();
        // Off, so that particles seen playing were started by the part's landing and not by
        // waking.
        dust.main.playOnAwake = false;
        late._particles = Ref<platform::ParticleSystem>(&dust);
        chain.quickParts.push_back(&quick);
        chain.lateParts.push_back(&late);

        chain.sections.emplace_back();
        for (int s = 0; s < sectionCounts[i]; ++s) {
            // Eight sections fit before the end anchor at z 31, the eighth at 8 + 3 * 7 = 29; a
            // ninth would stand at 32, inside the next level.
            const float z = kFirstSectionZ + kSectionSpacing * static_cast<float>(s);
            SceneObject& triggerObject =
                Child(levelObject, name + "Section" + std::to_string(s + 1), Vector3(0, 0, z));
            auto& box = triggerObject.AddComponent<platform::BoxCollider>();
            box.size(Vector3(20, 4, 1));
            box.isTrigger(true);
            auto& trigger = triggerObject.AddComponent<SectionCompletedTrigger>();
            // The stored section counts from 0, while the object's name counts from 1.
            trigger._section = static_cast<SectionCompletedTrigger::ESection>(s);
            chain.sections.back().push_back(&trigger);
        }
        chain.levels.push_back(&level);
    }
    root.SetActive(true);
    return chain;
}

}  // namespace velm::test
