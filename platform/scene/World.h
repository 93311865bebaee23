#pragma once
// The engine's world: loaded scenes, the frame loop and everything it drives.
//
// One frame, in this order: pending before-first-frame calls; the physics steps that are due
// (each: per-physics-step calls, then the physics systems); input and UI events; per-frame
// calls; routines (next frame, seconds, until); animation; after-per-frame calls; rendering;
// end-of-frame routines; deferred destroys. A hook that throws is logged with its object and
// type, and the frame goes on.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Clock.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"

namespace platform {

class Component;
class SceneObject;

// An engine facility that takes part in the frame (physics, input, animation, rendering...).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    virtual void InputEvents() {}
    virtual void Animate() {}
    virtual void Render() {}
    // An object or component is about to be destroyed (before its hooks run).
    virtual void OnDestroying(Object&) {}
};

// The phases of a frame that a profiler times.
enum class FramePhase { Physics, Updates, Animation, LateUpdates, Render };
const char* ToString(FramePhase phase);

// Told when each timed phase of a frame begins and ends (a profiler). With none installed a
// phase costs one pointer test.
class FramePhaseListener {
  public:
    virtual ~FramePhaseListener() = default;
    virtual void OnPhaseBegin(FramePhase phase) = 0;
    virtual void OnPhaseEnd(FramePhase phase) = 0;
};

class World {
  public:
    // The world of this process; created on first use.
    static World& Get();
    // Destroys everything and starts an empty world (tests; a fresh run).
    static void Reset(std::unique_ptr<Clock> clock = nullptr);

    explicit World(std::unique_ptr<Clock> clock);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();
    // Destroys every object (their hooks run) while this world is still current.
    void TearDown();

    // Runs one frame of `deltaTime` unscaled seconds.
    void Step(double deltaTime);

    Clock& clock() const { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock);

    // Scenes
    Scene& CreateScene(const std::string& name, const std::string& path = {});
    Scene& activeScene() const { return *activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    // The scene that holds objects marked to survive scene loads.
    Scene& persistentScene() const { return *persistentScene_; }
    // Loaded scenes in load order, the persistent scene last.
    std::vector<Scene*> loadedScenes() const;
    Scene* FindScene(const std::string& name) const;
    // Destroys the scene's objects now (their hooks run) and forgets the scene.
    void UnloadScene(Scene& scene);
    void MarkSurvivesSceneLoad(SceneObject& object);

    // Destruction: deferred to the end of the frame (and `delay` seconds of game time), children too.
    void Destroy(Object& object, float delay = 0);
    void DestroyImmediate(Object& object);

    // Lifecycle plumbing called by SceneObject and Component.
    void OnComponentAdded(Component& component);
    void OnActivationChanged(SceneObject& object, bool nowActiveInHierarchy);
    void OnEnabledChanged(Component& component);

    // Find every component of type T across loaded scenes, depth-first pre-order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    SceneObject* Find(const std::string& path) const;

    RoutineScheduler& routines() { return routines_; }
    // Starts a routine of `owner`; its first part runs now, as an engine call, so an object it
    // destroys at once is freed only after it has returned.
    RoutineHandle StartRoutine(Component& owner, Routine routine);

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // Raises the application-pause hook on every active component.
    void SendApplicationPause(bool paused);
    // Raises the focus hook (true: gained) on every active component.
    void SendApplicationFocus(bool hasFocus);
    // Raises the quit hook on every active component.
    void SendApplicationQuit();

    std::int64_t frameCount() const;

    // The listener of frame phases, or null; it must outlive its installation.
    void SetPhaseListener(FramePhaseListener* listener) { phaseListener_ = listener; }
    FramePhaseListener* phaseListener() const { return phaseListener_; }

  private:
    struct UpdateList {
        std::vector<Component*> items;
        std::size_t holes = 0;
        void Add(Component& c, int& slot);
        void Remove(int& slot);
        void Compact(int Component::State::*slotField);
    };
    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };

    // Calls `hook` on `component` as an engine call, logging an exception with the component and `what`.
    void InvokeHere(Component& component, const char* what, void (Component::*hook)());
    void Phase(FramePhase phase, bool begins);
    // Calls `call` on every active and enabled component as an engine call, logging what throws.
    void SendToActive(const char* what, const std::function<void(Component&)>& call);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void RunStarts();
    void RunFixedSteps();
    void RunList(UpdateList& list, void (Component::*hook)(), const char* what);
    // False (after handling or refusing it) when `object` is not destroyed through the frame.
    bool AcceptsDestroy(Object& object);
    void RunDueDestroys();
    void CarryOutDestroy(std::vector<Object*> targets);
    void ReleaseGraveyard();

    std::unique_ptr<Clock> clock_;
    FramePhaseListener* phaseListener_ = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    int nextSceneHandle_ = 1;

    std::vector<Ref<Component>> startQueue_;
    UpdateList updates_, fixedUpdates_, lateUpdates_;
    std::vector<PendingDestroy> pendingDestroys_;
    // Destroyed objects wait here until no engine call can still be inside them.
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<Scene>> graveyardScenes_;
    int dispatchDepth_ = 0;
    std::uint64_t hooksCalled_ = 0;
    bool inStep_ = false;
    RoutineScheduler routines_;
    std::vector<FrameSystem*> systems_;
    bool tearingDown_ = false;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> result;
    for (Scene* scene : loadedScenes()) {
        for (const auto& root : scene->roots()) {
            root->VisitPreOrder(
                [&](SceneObject& o) {
                    if (o.destroying()) return true;
                    for (const auto& c : o.components())
                        if (auto* t = ComponentAs<T>(c.get()); t != nullptr && c->IsAlive())
                            result.push_back(t);
                    return true;
                },
                includeInactive);
        }
    }
    return result;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (Scene* scene : loadedScenes()) {
        for (const auto& root : scene->roots()) {
            T* found = nullptr;
            root->VisitPreOrder(
                [&](SceneObject& o) {
                    if (o.destroying()) return true;
                    for (const auto& c : o.components())
                        if (auto* t = ComponentAs<T>(c.get()); t != nullptr && c->IsAlive()) {
                            found = t;
                            return false;
                        }
                    return true;
                },
                includeInactive);
            if (found != nullptr) return found;
        }
    }
    return nullptr;
}

// Engine-style free functions.
inline void Destroy(Object& object, float delay = 0) {
    World::Get().Destroy(object, delay);
}
inline void DestroyImmediate(Object& object) {
    World::Get().DestroyImmediate(object);
}
void DontDestroyOnLoad(SceneObject& object);

}  // namespace platform
