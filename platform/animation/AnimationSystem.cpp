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

// A registered player and the interface it is advanced through, found once when it registers:
// a cross-cast per player and frame costs more than most players' advance.
struct Player {
    Ref<Component> ref;
    IAnimated* animated = nullptr;
};

std::vector<Player>& players() {
    static std::vector<Player> list;
    return list;
}

// The buffer a frame's walk copies the players into, kept for the next frame's walk.
std::vector<Player>& spareSnapshot() {
    static std::vector<Player> buffer;
    return buffer;
}

[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] {
    players().clear();
    spareSnapshot().clear();
});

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
    if (std::none_of(list.begin(), list.end(), [&](const Player& p) { return p.ref == ref; }))
        list.push_back(Player{ref, dynamic_cast<IAnimated*>(&player)});
}

void AnimationSystem::Unregister(Component& player) {
    auto& list = players();
    Ref<Component> ref(player);
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Player& p) { return p.ref == ref; }),
               list.end());
}

void AnimationSystem::Animate() {
    auto& list = players();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Player& p) { return !p.ref; }), list.end());
    // Event handlers may enable or disable players: walk a copy.
    std::vector<Player> snapshot;
    snapshot.swap(spareSnapshot());
    snapshot.assign(list.begin(), list.end());
    const float deltaTime = Time::deltaTime();
    for (const Player& player : snapshot) {
        Component* c = player.ref.get();
        if (c == nullptr || !c->isActiveAndEnabled() || player.animated == nullptr) continue;
        try {
            player.animated->Advance(deltaTime);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in animation of ") + c->ToString() + ": " + e.what(), c);
        }
    }
    snapshot.clear();
    spareSnapshot().swap(snapshot);
}

}  // namespace platform
