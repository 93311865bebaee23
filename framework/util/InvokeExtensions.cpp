/*
 * Runs a function later on a component, after game time, real time or a number of frames, by
 * starting a coroutine on that component. Game-time calls pass through StartPending, which records
 * method and handle under the component's instance ID so that CancelInvoke can stop them. The
 * real-time and frame variants start their routines directly and are not recorded, so CancelInvoke
 * does not reach them.
 */
#include "framework/util/InvokeExtensions.h"

#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "platform/core/StaticReset.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Time.h"

namespace Extensions {

namespace {

struct PendingInvoke {
    DInvokedFunction method;
    platform::RoutineHandle routine;
};

// Pending game-time calls per component, so CancelInvoke can find them by method.
std::unordered_map<std::int64_t, std::vector<PendingInvoke>>& pending() {
    static std::unordered_map<std::int64_t, std::vector<PendingInvoke>> calls;
    return calls;
}
// Empties the record on a static reset, so that no handles carry over.
[[maybe_unused]] const bool resetRegistered = platform::StaticReset::Register([] { pending().clear(); });

// Drops an owner's entry once its list is empty, which invalidates iterators to it.
void ForgetFinished(std::int64_t owner) {
    auto it = pending().find(owner);
    if (it == pending().end()) return;
    std::erase_if(it->second, [](const PendingInvoke& p) { return !p.routine.IsRunning(); });
    if (it->second.empty()) pending().erase(it);
}

// `method` is taken by value because the coroutine outlives the call that started it; a reference
// would dangle.
platform::Routine CallAfter(DInvokedFunction method, float time, float repeatRate, bool repeat) {
    platform::WaitSeconds first{time};
    co_await first;
    method();
    while (repeat) {
        platform::WaitSeconds next{repeatRate};
        co_await next;
        method();
    }
}

platform::Routine CallAfterRealtime(DInvokedFunction method, double start, float time) {
    // Checked once per frame, so the call comes on the first check at or after the due time.
    while (platform::Time::realtimeSinceStartupAsDouble() - start < static_cast<double>(time)) {
        platform::NextFrame frame;
        co_await frame;
    }
    method();
}

platform::Routine CallAtFrame(DInvokedFunction method, std::int64_t frame) {
    while (platform::Time::frameCount() < frame) {
        platform::NextFrame next;
        co_await next;
    }
    method();
}

void StartPending(platform::Component& mb, DInvokedFunction method, platform::Routine routine) {
    const std::int64_t owner = mb.GetInstanceID();
    // Calls of components that are gone end with them; their entries go here.
    for (auto it = pending().begin(); it != pending().end();) {
        std::erase_if(it->second, [](const PendingInvoke& p) { return !p.routine.IsRunning(); });
        it = it->second.empty() ? pending().erase(it) : std::next(it);
    }
    auto handle = mb.StartRoutine(std::move(routine));
    // A routine that has already ended leaves nothing to cancel and is not recorded.
    if (handle.IsRunning()) pending()[owner].push_back({std::move(method), std::move(handle)});
}

}  // namespace

void Invoke(platform::Component& mb, DInvokedFunction method, float time) {
    // One copy of `method` runs in the routine; the other is the key that CancelInvoke compares.
    StartPending(mb, method, CallAfter(method, time, 0.0f, false));
}

void InvokeRepeating(platform::Component& mb, DInvokedFunction method, float time, float repeatRate) {
    StartPending(mb, method, CallAfter(method, time, repeatRate, true));
}

void InvokeRepeating(platform::Component& mb, DInvokedFunction method, float interval) {
    InvokeRepeating(mb, std::move(method), interval, interval);
}

void CancelInvoke(platform::Component& mb, const DInvokedFunction& method) {
    const std::int64_t owner = mb.GetInstanceID();
    auto it = pending().find(owner);
    if (it == pending().end()) return;
    // Stops every pending call with an equal method, then lets ForgetFinished remove those no
    // longer running, so the list is not changed during the loop.
    for (auto& call : it->second)
        if (call.method == method) mb.StopRoutine(call.routine);
    ForgetFinished(owner);
}

void Invoke_TimeScaleIndependent(platform::Component& mb, DInvokedFunction method, float time) {
    // The start time is taken here, so the wait counts from this call and not from the routine's
    // first step.
    mb.StartRoutine(
        CallAfterRealtime(std::move(method), platform::Time::realtimeSinceStartupAsDouble(), time));
}

void Invoke_AfterFrames(platform::Component& mb, DInvokedFunction method, int frames) {
    // The target frame is fixed now: 3 frames from frame 100 means frame 103. Zero or less runs
    // without waiting.
    mb.StartRoutine(CallAtFrame(std::move(method), platform::Time::frameCount() + frames));
}

}  // namespace Extensions
