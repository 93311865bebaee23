#include "platform/scene/World.h"

#include <algorithm>
#include <exception>
#include <typeindex>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {
std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}

// Frames longer than this are cut, so one slow frame cannot trigger a storm of physics steps.
constexpr double kMaximumDeltaTime = 1.0 / 3.0;
constexpr double kStepEpsilon = 1e-9;
// Destroy batches one frame may run, each made of what the hooks of the one before destroyed.
constexpr int kMaximumDestroyRounds = 10000;

}  // namespace

namespace detail {
// The hooks the loop calls on `component`. A type that does not register itself reports a
// registered base, which may override fewer hooks than the type itself: it gets every hook.
const HookFlags& HooksOf(Component& component) {
    static const HookFlags every{};
    const TypeInfo* type = component.registeredType();
    return type != nullptr ? type->hooks() : every;
}

}  // namespace detail

namespace {
using detail::HooksOf;

// A component whose type has nothing to call on activation or deactivation and joins no
// per-frame list: the activation walk only keeps its flags.
bool IsQuiet(const HookFlags& hooks) {
    return hooks.quiet;
}

// `object` as a scene object, or null. The class is final, so the exact type answers, without
// the search a dynamic cast makes.
SceneObject* AsSceneObject(Object& object) {
    return typeid(object) == typeid(SceneObject) ? static_cast<SceneObject*>(&object) : nullptr;
}

class DispatchScope {
  public:
    explicit DispatchScope(int& depth) : depth_(depth) { ++depth_; }
    ~DispatchScope() { --depth_; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

  private:
    int& depth_;
};
}  // namespace

World& World::Get() {
    auto& world = Instance();
    if (!world) world = std::make_unique<World>(nullptr);
    return *world;
}

void World::Reset(std::unique_ptr<Clock> clock) {
    auto& world = Instance();
    // Destroy hooks run while this world is still the current one.
    if (world) world->TearDown();
    world.reset();
    Time::values() = Time::Values{};
    world = std::make_unique<World>(std::move(clock));
}

World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()) {
    scenes_.push_back(std::make_unique<Scene>("Untitled", "", nextSceneHandle_++));
    activeScene_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", "", nextSceneHandle_++));
    persistentScene_ = scenes_.back().get();
}

World::~World() {
    TearDown();
}

void World::TearDown() {
    if (tearingDown_) return;
    tearingDown_ = true;
    routines_.StopEverything();
    std::vector<Object*> everything;
    for (auto& scene : scenes_)
        for (auto& root : scene->roots())
            everything.push_back(root.get());
    CarryOutDestroy(std::move(everything));
    pendingDestroys_.clear();
    startQueue_.clear();
    ReleaseGraveyard();
}

void World::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) clock_ = std::move(clock);
}

std::int64_t World::frameCount() const {
    return Time::values().frameCount;
}

// Scenes

Scene& World::CreateScene(const std::string& name, const std::string& path) {
    // Keep the persistent scene last.
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const auto& s) { return s.get() == persistentScene_; });
    auto inserted = scenes_.insert(it, std::make_unique<Scene>(name, path, nextSceneHandle_++));
    return **inserted;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& s : scenes_)
        if (s->isLoaded()) result.push_back(s.get());
    return result;
}

Scene* World::FindScene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name() == name && s.get() != persistentScene_) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == persistentScene_) return;
    std::vector<Object*> roots;
    for (auto& r : scene.roots())
        roots.push_back(r.get());
    CarryOutDestroy(std::move(roots));
    scene.isLoaded(false);
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (activeScene_ == &scene) activeScene_ = nullptr;
    // The scene object itself may still be named by a caller this frame; keep it until the next reset
    // only if it still has roots (destroyed ones sit in the graveyard, not in the scene).
    if (it != scenes_.end()) {
        graveyardScenes_.push_back(std::move(*it));
        scenes_.erase(it);
    }
    if (activeScene_ == nullptr) {
        for (auto& s : scenes_)
            if (s.get() != persistentScene_) {
                activeScene_ = s.get();
                break;
            }
        if (activeScene_ == nullptr) activeScene_ = &CreateScene("Untitled");
    }
    if (dispatchDepth_ == 0 && !inStep_) ReleaseGraveyard();
}

void World::MarkSurvivesSceneLoad(SceneObject& object) {
    if (object.parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.",
                     &object);
        return;
    }
    Scene* from = object.scene();
    if (from == nullptr || from == persistentScene_) return;
    auto owned = from->DetachRoot(object);
    if (owned) persistentScene_->AddRoot(std::move(owned));
}

void DontDestroyOnLoad(SceneObject& object) {
    World::Get().MarkSurvivesSceneLoad(object);
}

// Lifecycle

void World::InvokeHere(Component& component, const char* what, void (Component::*hook)()) {
    ++hooksCalled_;
    DispatchScope scope(dispatchDepth_);
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " of " + component.ToString() + ": " + e.what(),
                   &component);
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + what + " of " + component.ToString(), &component);
    }
}

void World::Wake(Component& component) {
    component.engineState().awoken = true;
    if (HooksOf(component).awake) InvokeHere(component, "OnAwake", &Component::OnAwake);
}

void World::Enable(Component& component) {
    auto& state = component.engineState();
    state.enabledCalled = true;
    const HookFlags& hooks = HooksOf(component);
    if (hooks.update) updates_.Add(component, state.updateSlot);
    if (hooks.fixedUpdate) fixedUpdates_.Add(component, state.fixedUpdateSlot);
    if (hooks.lateUpdate) lateUpdates_.Add(component, state.lateUpdateSlot);
    if (!state.started && !state.startQueued) {
        if (hooks.start) {
            state.startQueued = true;
            startQueue_.emplace_back(&component);
        } else {
            // Nothing to call before its first frame; still no per-frame call in the pass now running.
            state.started = true;
        }
    }
    if (hooks.enable) InvokeHere(component, "OnEnable", &Component::OnEnable);
}

void World::Disable(Component& component) {
    auto& state = component.engineState();
    if (!state.enabledCalled) return;
    state.enabledCalled = false;
    updates_.Remove(state.updateSlot);
    fixedUpdates_.Remove(state.fixedUpdateSlot);
    lateUpdates_.Remove(state.lateUpdateSlot);
    if (HooksOf(component).disable) InvokeHere(component, "OnDisable", &Component::OnDisable);
}

void World::OnComponentAdded(Component& component) {
    SceneObject& object = component.sceneObject();
    if (object.scene() == nullptr || object.destroying() || !object.activeInHierarchy()) return;
    Wake(component);
    if (component.IsAlive() && component.enabled() && !component.engineState().enabledCalled &&
        object.activeInHierarchy())
        Enable(component);
}

void World::OnActivationChanged(SceneObject& object, bool nowActiveInHierarchy) {
    if (object.scene() == nullptr) return;
    // No memory is freed while engine calls run (see ReleaseGraveyard), so the object can be
    // asked whether it still lives after every hook.
    if (nowActiveInHierarchy) {
        // The walk enters only active objects under an object active in the hierarchy: until a
        // hook runs, every object it reaches is active in the hierarchy too.
        const std::uint64_t hooksBefore = hooksCalled_;
        object.VisitPreOrder(
            [&](SceneObject& o) {
                // A hook may have destroyed this object: nothing under it wakes, the rest goes on.
                if (o.destroying()) return object.IsAlive();
                // Hooks may deactivate the object again; only then is its state read anew.
                bool active = hooksCalled_ == hooksBefore || o.activeInHierarchy();
                const auto& components = o.components();
                std::size_t i = 0;
                while (i < components.size() && active) {
                    Component* c = components[i].get();
                    auto& state = c->engineState();
                    const HookFlags& hooks = HooksOf(*c);
                    if (state.awoken && IsQuiet(hooks)) {
                        // Nothing to call: what Enable would do, without the call. (The flags of a
                        // component that died meanwhile are never read again.)
                        if (!state.enabledCalled && c->enabled()) {
                            state.enabledCalled = true;
                            if (!state.startQueued) state.started = true;
                        }
                        ++i;
                        continue;
                    }
                    if (c->IsAlive()) {
                        if (!state.awoken) {
                            Wake(*c);
                            if (hooks.awake) active = o.activeInHierarchy();
                        }
                        if (active && c->IsAlive() && c->enabled() && !state.enabledCalled) {
                            Enable(*c);
                            if (hooks.enable) active = o.activeInHierarchy();
                        }
                    }
                    // Hooks may remove components; none is skipped for that.
                    i = detail::IndexAfterVisit(components, c, i);
                }
                // Only a hook can have destroyed it.
                return hooksCalled_ == hooksBefore || object.IsAlive();
            },
            false);
    } else {
        // Only hooks, and the routine frames that stopping destroys, can destroy objects here.
        const std::uint64_t hooksBefore = hooksCalled_;
        bool stoppedRoutines = false;
        object.VisitPreOrder(
            [&](SceneObject& o) {
                const auto& components = o.components();
                std::size_t i = 0;
                while (i < components.size()) {
                    Component* c = components[i].get();
                    if (IsQuiet(HooksOf(*c))) {
                        // Nothing to call: what Disable would do, without the call.
                        if (routines_.count() != 0 && c->IsAlive()) {
                            routines_.StopAll(*c);
                            stoppedRoutines = true;
                        }
                        c->engineState().enabledCalled = false;
                        ++i;
                        continue;
                    }
                    if (c->IsAlive()) {
                        if (routines_.count() != 0) {
                            routines_.StopAll(*c);
                            stoppedRoutines = true;
                        }
                        if (c->engineState().enabledCalled) Disable(*c);
                    }
                    i = detail::IndexAfterVisit(components, c, i);
                }
                return (hooksCalled_ == hooksBefore && !stoppedRoutines) || object.IsAlive();
            },
            true);
    }
}

void World::OnEnabledChanged(Component& component) {
    SceneObject& object = component.sceneObject();
    if (object.scene() == nullptr || !component.engineState().awoken || component.engineState().destroying)
        return;
    if (!object.activeInHierarchy()) return;
    if (component.enabled() && !component.engineState().enabledCalled)
        Enable(component);
    else if (!component.enabled() && component.engineState().enabledCalled)
        Disable(component);
}

// Per-frame lists

void World::UpdateList::Add(Component& c, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(items.size());
    items.push_back(&c);
}

void World::UpdateList::Remove(int& slot) {
    if (slot < 0) return;
    items[static_cast<std::size_t>(slot)] = nullptr;
    ++holes;
    slot = -1;
}

void World::UpdateList::Compact(int Component::State::*slotField) {
    if (holes == 0) return;
    std::size_t out = 0;
    for (Component* c : items) {
        if (c == nullptr) continue;
        c->engineState().*slotField = static_cast<int>(out);
        items[out++] = c;
    }
    items.resize(out);
    holes = 0;
}

void World::RunList(UpdateList& list, void (Component::*hook)(), const char* what) {
    const std::size_t count = list.items.size();
    // With many components, each call would wait for its component's memory, and then for its
    // transform's (they lie in pools, but far apart once the list outgrows the cache). Asking for
    // them some calls ahead hides the wait (a prefetch never faults): the distances are what this
    // machine's memory needed. Short lists stay in the cache, where the asking would only cost.
    constexpr std::size_t kAhead = 128;
    constexpr std::size_t kPrefetchFrom = 4096;
    const std::size_t prefetchUntil = count >= kPrefetchFrom ? count - kAhead : 0;
    std::size_t i = 0;
    for (; i < prefetchUntil; ++i) {
        if (const Component* ahead = list.items[i + kAhead]) {
            __builtin_prefetch(ahead);
            __builtin_prefetch(&ahead->state_);
        }
        // Most per-frame calls work on their transform.
        if (const Component* near = list.items[i + kAhead / 2])
            __builtin_prefetch(&near->transform_->localPosition());
        Component* c = list.items[i];
        if (c == nullptr || !c->engineState().started) continue;
        InvokeHere(*c, what, hook);
    }
    for (; i < count; ++i) {
        Component* c = list.items[i];
        if (c == nullptr || !c->engineState().started) continue;
        InvokeHere(*c, what, hook);
    }
}

void World::RunStarts() {
    // Index loop: a start may enable further components, which start in this pass too.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (c == nullptr) continue;
        auto& state = c->engineState();
        state.startQueued = false;
        if (state.started || state.destroying || !c->isActiveAndEnabled()) continue;
        state.started = true;
        InvokeHere(*c, "OnStart", &Component::OnStart);
    }
    startQueue_.clear();
}

void World::RunFixedSteps() {
    Time::Values& t = Time::values();
    while (t.fixedTime + t.fixedDeltaTime <= t.time + kStepEpsilon) {
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedTimeStep = true;
        double frameTime = t.time, frameDelta = t.deltaTime;
        t.time = t.fixedTime;
        t.deltaTime = t.fixedDeltaTime;
        RunList(fixedUpdates_, &Component::OnFixedUpdate, "OnFixedUpdate");
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->PhysicsStep(static_cast<float>(t.fixedDeltaTime));
        t.time = frameTime;
        t.deltaTime = frameDelta;
        t.inFixedTimeStep = false;
    }
}

const char* ToString(FramePhase phase) {
    switch (phase) {
        case FramePhase::Physics:
            return "Physics";
        case FramePhase::Updates:
            return "Updates";
        case FramePhase::Animation:
            return "Animation";
        case FramePhase::LateUpdates:
            return "LateUpdates";
        case FramePhase::Render:
            return "Render";
    }
    return "Unknown";
}

void World::Phase(FramePhase phase, bool begins) {
    if (phaseListener_ == nullptr) return;
    if (begins)
        phaseListener_->OnPhaseBegin(phase);
    else
        phaseListener_->OnPhaseEnd(phase);
}

void World::Step(double deltaTime) {
    inStep_ = true;
    Time::Values& t = Time::values();
    double unscaled = std::clamp(deltaTime, 0.0, kMaximumDeltaTime);
    ++t.frameCount;
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.time += t.deltaTime;

    RunStarts();
    Phase(FramePhase::Physics, true);
    RunFixedSteps();
    Phase(FramePhase::Physics, false);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->InputEvents();
    RunStarts();  // components enabled by input handlers start before their first update
    Phase(FramePhase::Updates, true);
    RunList(updates_, &Component::OnUpdate, "OnUpdate");
    {
        DispatchScope scope(dispatchDepth_);
        routines_.ResumeFramePass(t.time, clock_->RealSeconds());
    }
    Phase(FramePhase::Updates, false);
    Phase(FramePhase::Animation, true);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Animate();
    Phase(FramePhase::Animation, false);
    Phase(FramePhase::LateUpdates, true);
    RunList(lateUpdates_, &Component::OnLateUpdate, "OnLateUpdate");
    Phase(FramePhase::LateUpdates, false);
    Phase(FramePhase::Render, true);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();
    Phase(FramePhase::Render, false);
    {
        DispatchScope scope(dispatchDepth_);
        routines_.ResumeEndOfFramePass();
    }
    RunDueDestroys();
    updates_.Compact(&Component::State::updateSlot);
    fixedUpdates_.Compact(&Component::State::fixedUpdateSlot);
    lateUpdates_.Compact(&Component::State::lateUpdateSlot);
    inStep_ = false;
    ReleaseGraveyard();
}

// Destruction

bool World::AcceptsDestroy(Object& object) {
    if (!object.IsAlive()) return false;
    if (auto* asset = dynamic_cast<Asset*>(&object)) {
        Asset::DestroyAsset(*asset);  // data assets go at once; nothing in the frame can be inside them
        return false;
    }
    if (dynamic_cast<Transform*>(&object) != nullptr) {
        Log::Error("Destroying the transform component is not permitted; destroy the game object instead.",
                   &object);
        return false;
    }
    if (auto* o = dynamic_cast<SceneObject*>(&object);
        o != nullptr && o->scene() == nullptr && o->parent() == nullptr) {
        Log::Error("Destroying assets is not permitted to avoid data loss.", &object);
        return false;
    }
    return true;
}

void World::Destroy(Object& object, float delay) {
    if (!AcceptsDestroy(object)) return;
    pendingDestroys_.push_back({Ref<Object>(&object), Time::values().time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object& object) {
    if (!AcceptsDestroy(object)) return;
    CarryOutDestroy({&object});
    if (dispatchDepth_ == 0 && !inStep_) ReleaseGraveyard();
}

void World::RunDueDestroys() {
    // Destroy hooks may destroy more; those due now go in a further batch of this frame, however
    // long the chain. Only hooks that keep making and destroying new objects meet the bound, and
    // what is left waits for the next frame.
    int round = 0;
    for (; round < kMaximumDestroyRounds && !pendingDestroys_.empty(); ++round) {
        std::vector<Object*> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys_) {
            if (!p.target) continue;
            if (p.dueTime <= Time::values().time + kStepEpsilon)
                due.push_back(p.target.get());
            else
                later.push_back(std::move(p));
        }
        pendingDestroys_ = std::move(later);
        if (due.empty()) return;
        CarryOutDestroy(std::move(due));
    }
    if (round == kMaximumDestroyRounds && !pendingDestroys_.empty())
        Log::Error("Destroy hooks kept destroying objects for " + std::to_string(kMaximumDestroyRounds) +
                   " rounds in one frame; the rest are destroyed in the next frame");
}

void World::CarryOutDestroy(std::vector<Object*> targets) {
    // The scene objects of the batch. Plain pointers while no hook has run: nothing can free
    // them before the graveyard is released. Hooks can (a hook may free what it owns), so when
    // the batch has hooks to call they are held by Refs first.
    std::vector<SceneObject*> objects;
    // The components whose destroy has something to call: a disable or destroyed hook, a place
    // in a per-frame list, or routines to stop. The rest of the objects' components (most of
    // them: transforms, data holders) are only marked dead, through their objects, so a large
    // batch walks them once instead of once per phase.
    std::vector<Ref<Component>> components;
    // What gets detached: the targets that are not inside another target. They stay in memory
    // until the graveyard is released, whatever the hooks do.
    std::vector<Object*> roots;
    objects.reserve(targets.size());
    roots.reserve(targets.size());
    const bool anyRoutines = routines_.count() != 0;
    const auto destroying = [&](Object& object) {
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->OnDestroying(object);
    };
    for (Object* target : targets) {
        if (target == nullptr) continue;
        if (SceneObject* o = AsSceneObject(*target)) {
            // A scene object that died was marked as destroying first: the flag answers for its
            // life without a visit to its life block.
            if (o->destroying()) continue;
            roots.emplace_back(o);
            o->VisitPreOrder([&](SceneObject& each) {
                if (each.destroying()) return true;
                each.MarkDestroying();
                objects.push_back(&each);
                destroying(each);
                for (auto& c : each.components()) {
                    if (c->engineState().destroying) continue;
                    c->engineState().destroying = true;
                    destroying(*c);
                    const HookFlags& hooks = HooksOf(*c);
                    if (anyRoutines || !hooks.quiet || hooks.destroyed) components.emplace_back(c.get());
                }
                return true;
            });
        } else if (!target->IsAlive()) {
            continue;
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            if (c->engineState().destroying) continue;
            c->engineState().destroying = true;
            destroying(*c);
            components.emplace_back(c);
            roots.emplace_back(c);
        } else {
            roots.emplace_back(target);
        }
    }
    if (roots.empty()) return;

    if (components.empty()) {
        // No hook to call: every component of these objects is one of theirs, and alive.
        for (SceneObject* o : objects) {
            for (auto& c : o->components())
                c->MarkDead();
            o->MarkDead();
        }
    } else {
        std::vector<Ref<SceneObject>> held(objects.begin(), objects.end());
        // Hooks run on intact objects: every disable first, then every destroyed.
        for (auto& c : components)
            if (c) Disable(*c);
        for (auto& c : components) {
            if (!c) continue;
            routines_.StopAll(*c);
            if (c->engineState().awoken) InvokeHere(*c, "OnDestroyed", &Component::OnDestroyed);
        }
        for (auto& c : components) {
            if (Component* raw = c.get()) {
                routines_.StopAll(*raw);
                raw->MarkDead();
            }
        }
        for (auto& o : held) {
            SceneObject* raw = o.get();
            if (raw == nullptr) continue;
            // The components that had nothing to call die with it; a hook may have started a
            // routine on one of them meanwhile.
            for (auto& c : raw->components()) {
                if (!c->engineState().destroying || !c->IsAlive()) continue;
                routines_.StopAll(*c);
                c->MarkDead();
            }
            raw->MarkDead();
        }
    }

    // Memory is freed later, once no engine call can be inside these objects. The roots leave
    // their parents and scenes in one pass per container, so a batch costs time linear in its size.
    std::vector<SceneObject*> parents;
    std::vector<Scene*> scenes;
    for (Object* target : roots) {
        if (SceneObject* o = AsSceneObject(*target)) {
            if (o->parent() != nullptr) {
                if (!o->parent()->detachPending_) parents.push_back(o->parent());
                o->parent()->detachPending_ = true;
            } else if (o->scene() != nullptr) {
                if (!o->scene()->detachPending_) scenes.push_back(o->scene());
                o->scene()->detachPending_ = true;
            } else {
                continue;
            }
            o->leaving_ = true;
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            SceneObject& owner = c->sceneObject();
            if (owner.destroying()) continue;  // freed with its object
            auto owned = owner.DetachComponent(*c);
            if (owned) graveyard_.push_back(std::move(owned));
        }
    }
    for (SceneObject* parent : parents) {
        parent->detachPending_ = false;
        parent->DetachLeavingChildren(graveyard_);
    }
    for (Scene* scene : scenes) {
        scene->detachPending_ = false;
        scene->DetachLeavingRoots(graveyard_);
    }
}

void World::ReleaseGraveyard() {
    while (!graveyard_.empty()) {
        auto batch = std::move(graveyard_);
        graveyard_.clear();
        batch.clear();
    }
    graveyardScenes_.clear();
}

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    RoutineHandle handle;
    {
        DispatchScope scope(dispatchDepth_);
        handle = routines_.Start(owner, std::move(routine));
    }
    if (dispatchDepth_ == 0 && !inStep_) ReleaseGraveyard();
    return handle;
}

// Systems and queries

void World::AddSystem(FrameSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void World::RemoveSystem(FrameSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void World::SendApplicationPause(bool paused) {
    SendToActive("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool hasFocus) {
    SendToActive("OnApplicationFocus", [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void World::SendApplicationQuit() {
    SendToActive("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void World::SendToActive(const char* what, const std::function<void(Component&)>& call) {
    for (Component* c : FindObjectsOfType<Component>(false)) {
        Ref<Component> guard(c);
        DispatchScope scope(dispatchDepth_);
        try {
            if (guard && c->isActiveAndEnabled()) call(*c);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + what + " of " + c->ToString() + ": " + e.what(), c);
        } catch (...) {
            Log::Error(std::string("Unknown exception in ") + what + " of " + c->ToString(), c);
        }
    }
}

SceneObject* World::FindWithTag(const std::string& tag) const {
    for (Scene* scene : loadedScenes()) {
        for (const auto& root : scene->roots()) {
            SceneObject* found = nullptr;
            root->VisitPreOrder(
                [&](SceneObject& o) {
                    if (!o.destroying() && o.CompareTag(tag)) {
                        found = &o;
                        return false;
                    }
                    return true;
                },
                false);
            if (found != nullptr) return found;
        }
    }
    return nullptr;
}

SceneObject* World::Find(const std::string& path) const {
    std::string p = path.size() > 0 && path[0] == '/' ? path.substr(1) : path;
    std::string first = p.substr(0, p.find('/'));
    std::string rest = p.find('/') == std::string::npos ? std::string() : p.substr(p.find('/') + 1);
    for (Scene* scene : loadedScenes()) {
        for (const auto& root : scene->roots()) {
            if (root->destroying() || root->name() != first || !root->activeSelf()) continue;
            if (rest.empty()) return root.get();
            Transform* t = root->transform().Find(rest);
            if (t != nullptr && t->sceneObject().activeInHierarchy()) return &t->sceneObject();
        }
    }
    return nullptr;
}

}  // namespace platform
