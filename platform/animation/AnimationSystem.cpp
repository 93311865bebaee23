#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/animation/IAnimated.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Time.h"

namespace platform {

namespace {

AnimationSystem* currentSystem = nullptr;

std::vector<Ref<Component>>& players() {
    static std::vector<Ref<Component>> list;
    return list;
}

[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { players().clear(); });

}  // namespace

AnimationSystem::AnimationSystem() {
    currentSystem = this;
}

AnimationSystem::~AnimationSystem() {
    if (currentSystem == this) currentSystem = nullptr;
    World::Get().RemoveSystem(*this);  // in case the owner forgot; never leaves a dangling system
}

AnimationSystem* AnimationSystem::current() {
    return currentSystem;
}

void AnimationSystem::Register(Component& player) {
    auto& list = players();
    Ref<Component> ref(player);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void AnimationSystem::Unregister(Component& player) {
    auto& list = players();
    Ref<Component> ref(player);
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
}

void AnimationSystem::Animate() {
    auto& list = players();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Component>& r) { return !r; }),
               list.end());
    // Event handlers may enable or disable players: walk a copy.
    std::vector<Ref<Component>> snapshot = list;
    const float deltaTime = Time::deltaTime();
    for (const Ref<Component>& ref : snapshot) {
        Component* c = ref.get();
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        auto* animated = dynamic_cast<IAnimated*>(c);
        if (animated == nullptr) continue;
        try {
            animated->Advance(deltaTime);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in animation of ") + c->ToString() + ": " + e.what(), c);
        }
    }
}

}  // namespace platform
