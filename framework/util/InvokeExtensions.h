#pragma once
// Delayed calls run by a component: once or repeatedly after game time (cancellable by the
// method's identity), after real time, or after a number of frames. The calls stop with the
// component, like its routines.

#include "platform/core/Delegate.h"
#include "platform/scene/Component.h"

namespace Extensions {

using DInvokedFunction = platform::Delegate<void()>;

// Calls `method` once after `time` seconds of game time.
void Invoke(platform::Component& mb, DInvokedFunction method, float time);
// Calls `method` after `time` seconds of game time and then every `repeatRate` seconds.
void InvokeRepeating(platform::Component& mb, DInvokedFunction method, float time, float repeatRate);
void InvokeRepeating(platform::Component& mb, DInvokedFunction method, float interval);
// Cancels the pending Invoke and InvokeRepeating calls of `method` on `mb`.
void CancelInvoke(platform::Component& mb, const DInvokedFunction& method);

// Calls `method` once real time has advanced by at least `time` seconds; tested once per frame.
void Invoke_TimeScaleIndependent(platform::Component& mb, DInvokedFunction method, float time);
// Calls `method` in the first frame numbered at least the current one + `frames`; at once for 0
// or less.
void Invoke_AfterFrames(platform::Component& mb, DInvokedFunction method, int frames);

}  // namespace Extensions
