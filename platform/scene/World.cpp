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

}  // namespace

namespace detail {
// The hooks the loop calls on `component`. A type that does not register itself reports a
// registered base, which may override fewer hooks than the type itself: it gets every hook.
const HookFlags& HooksOf(Component& component) {
    static const HookFlags every{};
    const HookFlags*& cached = component.engineState().hooks;
    if (cached == nullptr) {
        const TypeInfo& type = component.GetType();
        cached = std::type_index(typeid(component)) == type.cppType() ? &type.hooks() : &every;
    }
    return *cached;
}
}  // namespace detail

namespace {
using detail::HooksOf;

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
    SceneObject& object = component.gameObject();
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
                std::size_t i = 0;
                while (i < o.components().size() && active) {
                    Component* c = o.components()[i].get();
                    if (c->IsAlive()) {
                        auto& state = c->engineState();
                        const HookFlags& hooks = HooksOf(*c);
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
                    i = detail::IndexAfterVisit(o.components(), c, i);
                }
                return object.IsAlive();
            },
            false);
    } else {
        object.VisitPreOrder(
            [&](SceneObject& o) {
                std::size_t i = 0;
                while (i < o.components().size()) {
                    Component* c = o.components()[i].get();
                    if (c->IsAlive()) {
                        routines_.StopAll(*c);
                        Disable(*c);
                    }
                    i = detail::IndexAfterVisit(o.components(), c, i);
                }
                return object.IsAlive();
            },
            true);
    }
}

void World::OnEnabledChanged(Component& component) {
    SceneObject& object = component.gameObject();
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
    for (std::size_t i = 0; i < count; ++i) {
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
    RunFixedSteps();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->InputEvents();
    RunStarts();  // components enabled by input handlers start before their first update
    RunList(updates_, &Component::OnUpdate, "OnUpdate");
    {
        DispatchScope scope(dispatchDepth_);
        routines_.ResumeFramePass(t.time, clock_->RealSeconds());
    }
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Animate();
    RunList(lateUpdates_, &Component::OnLateUpdate, "OnLateUpdate");
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();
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
    // Destroy hooks may destroy more; those due now go in a further batch of this frame.
    for (int round = 0; round < 16 && !pendingDestroys_.empty(); ++round) {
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
        if (due.empty()) break;
        CarryOutDestroy(std::move(due));
    }
}

void World::CarryOutDestroy(std::vector<Object*> targets) {
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Component>> components;
    std::vector<Ref<Object>> roots;  // what gets detached: the targets that are not inside another target
    for (Object* target : targets) {
        if (target == nullptr || !target->IsAlive()) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target)) {
            if (o->destroying()) continue;
            roots.emplace_back(o);
            o->VisitPreOrder([&](SceneObject& each) {
                if (each.destroying()) return true;
                each.MarkDestroying();
                objects.emplace_back(&each);
                for (auto& c : each.components()) {
                    if (c->engineState().destroying) continue;
                    c->engineState().destroying = true;
                    components.emplace_back(c.get());
                }
                return true;
            });
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            if (c->engineState().destroying) continue;
            c->engineState().destroying = true;
            components.emplace_back(c);
            roots.emplace_back(c);
        } else {
            roots.emplace_back(target);
        }
    }
    if (roots.empty()) return;

    for (auto& o : objects)
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->OnDestroying(*o);
    for (auto& c : components)
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->OnDestroying(*c);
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
    for (auto& o : objects)
        if (SceneObject* raw = o.get()) raw->MarkDead();

    // Memory is freed later, once no engine call can be inside these objects.
    for (Object* target : targets) {
        if (target == nullptr) continue;
        bool isRoot = false;
        for (auto& r : roots)
            if (r.Identity() == target->life().get()) isRoot = true;
        if (!isRoot) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target)) {
            std::unique_ptr<SceneObject> owned;
            if (o->parent() != nullptr)
                owned = o->parent()->DetachChild(*o);
            else if (o->scene() != nullptr)
                owned = o->scene()->DetachRoot(*o);
            if (owned) graveyard_.push_back(std::move(owned));
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            SceneObject& owner = c->gameObject();
            if (owner.destroying()) continue;  // freed with its object
            auto owned = owner.DetachComponent(*c);
            if (owned) graveyard_.push_back(std::move(owned));
        }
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
    for (Component* c : FindObjectsOfType<Component>(false)) {
        Ref<Component> guard(c);
        DispatchScope scope(dispatchDepth_);
        try {
            if (guard && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in OnApplicationPause of ") + c->ToString() + ": " + e.what(),
                       c);
        } catch (...) {
            Log::Error(std::string("Unknown exception in OnApplicationPause of ") + c->ToString(), c);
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
            if (t != nullptr && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace platform
