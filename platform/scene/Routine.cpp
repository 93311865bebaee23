/*
 * Runs coroutines that span frames on behalf of a component. Start takes the frame out of a
 * Routine, wraps it in a shared RoutineState and resumes it at once. The wait awaiters record
 * through SetWait which frame sleeps and for what, and the two passes resume those that are due.
 * Ending, stopping and failing set flags; Prune then drops the state, which destroys the frame.
 * Nested routines share the root's state, so one flag stops the whole chain.
 */
#include "platform/scene/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace platform {

namespace detail {

RoutineState::~RoutineState() {
    // Destroys the root alone: a nested Routine held by the awaiting frame destroys its own frame
    // in its destructor.
    if (root) root.destroy();
}

void SetWait(Routine::Handle h, RoutineWait wait, double until, std::function<bool()> predicate) {
    RoutineState* state = h.promise().state;
    if (state == nullptr) return;
    // The next resume must enter the innermost frame; entering the root would continue an outer
    // routine that still waits for a nested one.
    state->leaf = h;
    state->wait = wait;
    state->until = until;
    state->predicate = std::move(predicate);
    state->externalReady = false;
    // End-of-frame waits are stamped with the pass counter, the others with the frame number. A
    // NextFrame wait set in frame 10 is due from frame 11 on, since 10 < 10 fails.
    state->waitStamp =
        wait == RoutineWait::EndOfFrame ? World::Get().routines().passStamp() : Time::values().frameCount;
}

double GameTimeNow() {
    return Time::values().time;
}
double RealTimeNow() {
    return Time::realtimeSinceStartupAsDouble();
}

}  // namespace detail

// Hands control straight to the awaiting routine, without the scheduler. After a stop or failure
// the no-op handle returns control to Resume and the parents stay suspended. A nested routine
// leaves `done` alone, as the root is still unfinished.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent && p.state != nullptr && !p.state->stopped) return p.parent;
    if (!p.parent && p.state != nullptr) p.state->done = true;
    return std::noop_coroutine();
}

namespace {
// Logs the exception being handled as a failure of `state`'s routine, and stops it.
void FailRoutine(detail::RoutineState* state) {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception in flight to read its type, so this function must be called from
        // inside a handler.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Component* owner = state != nullptr ? state->owner.get() : nullptr;
    Log::Error("Exception in a routine of " +
                   (owner != nullptr ? owner->ToString() : std::string("a destroyed component")) + ": " +
                   what,
               owner);
    if (state != nullptr) state->stopped = true;
}

// A wait condition that throws fails its routine instead of leaving the frame.
bool ConditionHolds(detail::RoutineState& state) {
    if (!state.predicate) return true;
    try {
        return state.predicate();
    } catch (...) {
        FailRoutine(&state);
        return false;
    }
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    FailRoutine(state);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
    promise_type& p = handle_.promise();
    p.state = outer.promise().state;
    p.parent = outer;
    return handle_;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

void ExternalWait::await_suspend(Routine::Handle h) const {
    // Set before the callback, which may call Wake at once: Wake needs the External wait in place,
    // and SetWait would clear an earlier `externalReady`.
    detail::SetWait(h, detail::RoutineWait::External);
    detail::RoutineState* state = h.promise().state;
    if (onSuspend_ && state != nullptr) onSuspend_(state->weak_from_this());
}

void ExternalWait::Wake(const Token& token) {
    if (auto s = token.lock(); s && s->wait == detail::RoutineWait::External) s->externalReady = true;
}

// Scheduler

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<detail::RoutineState>();
    state->owner = Ref<Component>(&owner);
    state->ownerKey = &owner;
    state->root = h;
    state->leaf = h;
    h.promise().state = state.get();
    // Listed before the first resume, so StopAll finds the routine even when its own body calls
    // it.
    routines_.push_back(state);
    Resume(*state);
    RoutineHandle handle(state);
    if (state->done || state->stopped) Prune();
    return handle;
}

// A routine that stops itself stays listed while it runs, goes on to its next suspension and isn't
// resumed after that.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) {
        s->stopped = true;
        Prune();
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (routines_.empty()) return;
    bool any = false;
    for (auto& s : routines_) {
        if (s->ownerKey == &owner) {
            s->stopped = true;
            any = true;
        }
    }
    if (any) Prune();
}

void RoutineScheduler::StopEverything() {
    for (auto& s : routines_)
        s->stopped = true;
    Prune();
}

void RoutineScheduler::Resume(detail::RoutineState& state) {
    // Cleared before the resume, because the body sets its next wait during it. `running` keeps
    // Prune and a nested pass off the frame meanwhile.
    state.wait = detail::RoutineWait::None;
    state.running = true;
    std::coroutine_handle<> leaf = state.leaf;
    leaf.resume();
    state.running = false;
}

void RoutineScheduler::ResumeFramePass(double gameTime, double realTime) {
    const std::int64_t frame = Time::values().frameCount;
    inPass_ = true;
    // Routines started during this pass wait for the next one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        // The copy stays valid while the body runs, even if a Start in there reallocates the list.
        std::shared_ptr<detail::RoutineState> s = routines_[i];
        if (s->done || s->stopped || s->running) continue;
        if (!s->owner) {
            s->stopped = true;
            continue;
        }
        bool due = false;
        switch (s->wait) {
            case detail::RoutineWait::NextFrame:
                due = s->waitStamp < frame;
                break;
            case detail::RoutineWait::Seconds:
                // WaitSeconds(0.5) set at time 2.0 has `until` 2.5: a pass at 2.4 skips it, one at
                // 2.6 resumes it.
                due = s->waitStamp < frame && gameTime >= s->until;
                break;
            case detail::RoutineWait::SecondsRealtime:
                due = s->waitStamp < frame && realTime >= s->until;
                break;
            case detail::RoutineWait::Until:
                due = s->waitStamp < frame && ConditionHolds(*s);
                break;
            case detail::RoutineWait::External:
                due = s->externalReady;
                break;
            case detail::RoutineWait::EndOfFrame:
            case detail::RoutineWait::None:
                break;
        }
        if (due) Resume(*s);
    }
    inPass_ = false;
    Prune();
}

void RoutineScheduler::ResumeEndOfFramePass() {
    // Raised before the walk: a wait stamped 1 is due once the counter is 2, while a routine that
    // waits again during this pass is stamped 2 and sleeps until 3.
    ++pass_;
    inPass_ = true;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        std::shared_ptr<detail::RoutineState> s = routines_[i];
        if (s->done || s->stopped || s->running) continue;
        if (s->wait == detail::RoutineWait::EndOfFrame && s->waitStamp < pass_) {
            if (!s->owner) {
                s->stopped = true;
                continue;
            }
            Resume(*s);
        }
    }
    inPass_ = false;
    Prune();
}

void RoutineScheduler::Prune() {
    if (inPass_) return;
    if (std::none_of(routines_.begin(), routines_.end(),
                     [](const auto& s) { return (s->done || s->stopped) && !s->running; }))
        return;
    // Frames are destroyed here, outside any resume of theirs.
    std::vector<std::shared_ptr<detail::RoutineState>> finished;
    auto keep = std::stable_partition(routines_.begin(), routines_.end(),
                                      [](const auto& s) { return !(s->done || s->stopped) || s->running; });
    // Moved out first, because destroying a frame runs the destructors of its locals, which may
    // call the scheduler again; by then the list is consistent.
    finished.assign(std::make_move_iterator(keep), std::make_move_iterator(routines_.end()));
    routines_.erase(keep, routines_.end());
    finished.clear();
}

}  // namespace platform
