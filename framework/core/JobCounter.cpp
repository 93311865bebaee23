/*
 * Treats overlapping jobs as one burst, which opens when the count leaves zero and closes when it
 * returns there.
 */
#include "framework/core/JobCounter.h"

#include <utility>

namespace VelmEngine {

JobCounter::JobCounter(Action onEnd) : _onEnd(std::move(onEnd)) {}

JobCounter::JobCounter(Action onBegin, Action onEnd)
    : _onBegin(std::move(onBegin)), _onEnd(std::move(onEnd)) {}

void JobCounter::BeginJob(Action onEnd) {
    if (_count == 0) {
        _onNextEnd.clear();
        if (_onBegin) _onBegin();
    }
    if (onEnd) _onNextEnd.push_back(std::move(onEnd));
    ++_count;
}

void JobCounter::EndJob() {
    if (_count <= 0) return;
    --_count;
    // With two begins, the first end leaves 1 and returns here; the second reaches 0 and runs the
    // actions.
    if (_count != 0) return;
    // Taken out first: an action may begin the next burst.
    std::vector<Action> nextEnd;
    nextEnd.swap(_onNextEnd);
    for (const Action& action : nextEnd)
        action();
    if (_onEnd) _onEnd();
}

}  // namespace VelmEngine
