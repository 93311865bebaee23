#pragma once
// Routines: work that spans frames, as C++20 coroutines owned by a component.
//
//   platform::Routine Blink(float seconds) {       // a member function of a component
//       platform::WaitSeconds wait{seconds};      // build awaiters in named variables
//       co_await wait;
//       ...
//   }
//   StartRoutine(Blink(0.5f));
//
// Waits: NextFrame, EndOfFrame, WaitSeconds (scaled game time), WaitSecondsRealtime,
// WaitUntil, and another Routine (resumes when that one ends).

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Ref.h"

namespace platform {

class Component;
class RoutineScheduler;

namespace detail {

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, External };

// One started routine with the innermost frame that waits.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    std::function<bool()> predicate;
    std::int64_t waitStamp = 0;  // the pass in which the wait was set
    bool running = false;
    bool done = false;
    bool stopped = false;
    bool externalReady = false;
    ~RoutineState();
};

}  // namespace detail

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;  // owned by the scheduler, which owns this frame
        std::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it now, inside the awaiting one; the awaiting one goes on when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Identifies a started routine, for StopRoutine; reads as finished once it ended or stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    const std::weak_ptr<detail::RoutineState>& state() const { return state_; }

  private:
    std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
void SetWait(Routine::Handle h, RoutineWait wait, double until = 0, std::function<bool()> predicate = {});
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

// Resumes in the routine pass of the next frame.
struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, detail::RoutineWait::NextFrame); }
};

// Resumes after this frame was rendered.
struct EndOfFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, detail::RoutineWait::EndOfFrame); }
};

// Resumes in the first routine pass at least `seconds` of scaled game time later.
struct WaitSeconds : detail::WaitBase {
    float seconds = 0;
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, detail::RoutineWait::Seconds, detail::GameTimeNow() + seconds);
    }
};

// The same in real time, unaffected by the time scale.
struct WaitSecondsRealtime : detail::WaitBase {
    float seconds = 0;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, detail::RoutineWait::SecondsRealtime, detail::RealTimeNow() + seconds);
    }
};

// Resumes in the first routine pass (from the next frame on) in which the condition holds.
struct WaitUntil : detail::WaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, detail::RoutineWait::Until, 0, condition);
    }
};

// Suspends until the token handed to `onSuspend` is woken (for asynchronous work such as web
// requests); the routine then resumes in the next routine pass.
class ExternalWait : public detail::WaitBase {
  public:
    using Token = std::weak_ptr<detail::RoutineState>;
    explicit ExternalWait(std::function<void(Token)> onSuspend) : onSuspend_(std::move(onSuspend)) {}
    void await_suspend(Routine::Handle h) const;
    // Safe to call after the routine was stopped or ended.
    static void Wake(const Token& token);

  private:
    std::function<void(Token)> onSuspend_;
};

}  // namespace platform
