/*
 * Settles one boolean from competing requests and calls the setter only when the getter reports
 * something else. RequestState adds, changes or removes an entry, and RefreshState then applies
 * the state that _pDesiredState works out: that of the highest priority, or ResolveConflict's
 * answer if requests at that priority disagree.
 */
#include "framework/core/BooleanStateRequests.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Log.h"

BooleanStateRequests::BooleanStateRequests(DSetState setState, DGetState getState, bool defaultState,
                                           ERequestField requestIdFields)
    : _setState(std::move(setState)),
      _getState(std::move(getState)),
      _defaultState(defaultState),
      _requestIdFields(requestIdFields) {
    // May call the setter during construction, if the getter's value differs from the default
    // state.
    ResetState();
}

// Fields outside the mask are ignored. With only SOURCE selected, a new priority from the same
// source overwrites its earlier request; with no field selected, any stored request matches.
bool BooleanStateRequests::Matches(const Request& request, Source source, int priority, bool state) const {
    if (HasField(_requestIdFields, ERequestField::SOURCE) && request._source != source) return false;
    if (HasField(_requestIdFields, ERequestField::PRIORITY) && request._priority != priority) return false;
    if (HasField(_requestIdFields, ERequestField::STATE) && request._state != state) return false;
    return true;
}

void BooleanStateRequests::RequestState(bool wantRequest, Source source, int priority, bool wantState) {
    const auto found = std::find_if(_requests.begin(), _requests.end(), [&](const Request& request) {
        return Matches(request, source, priority, wantState);
    });
    if (wantRequest) {
        if (source == nullptr) {
            platform::Log::Error(LOG_TAG, "Can not add request with null source!");
            return;
        }
        if (found != _requests.end()) {
            // Repeating an identical request skips the refresh, so it does not correct a state
            // that was changed from outside.
            if (found->_source == source && found->_priority == priority && found->_state == wantState)
                return;
            found->_source = source;
            found->_priority = priority;
            found->_state = wantState;
        } else {
            _requests.push_back(Request{source, priority, wantState});
        }
        RefreshState();
        return;
    }
    // Removal goes on after the warning, because a null source can still match when SOURCE is not
    // an identifying field.
    if (source == nullptr) platform::Log::Warning(LOG_TAG, "Removing request with null source!");
    if (found == _requests.end()) return;
    _requests.erase(found);
    RefreshState();
}

void BooleanStateRequests::SetDefaultState(bool defaultState) {
    _defaultState = defaultState;
    RefreshState();
}

void BooleanStateRequests::ResetState() {
    _requests = {};
    RefreshState();
}

bool BooleanStateRequests::_pDesiredState() const {
    // A none source is never stored, so the walk has nothing to unlink.
    if (_requests.empty()) return _defaultState;
    int topPriority = std::numeric_limits<int>::min();
    bool topState = false;
    bool disagree = false;
    bool first = true;
    for (const Request& request : _requests) {
        // The first flag lets a request with the lowest possible int priority win, as it is not
        // greater than the starting value.
        if (first || request._priority > topPriority) {
            topPriority = request._priority;
            topState = request._state;
            // A higher priority wipes out disagreement below it: 1 true, 1 false, 2 true gives
            // true without a conflict.
            disagree = false;
            first = false;
        } else if (request._priority == topPriority && request._state != topState) {
            disagree = true;
        }
    }
    return disagree ? ResolveConflict(topPriority) : topState;
}

void BooleanStateRequests::RefreshState() {
    // Without a getter there is nothing to compare with.
    if (!_getState) return;
    const bool desired = _pDesiredState();
    if (desired != _getState()) _setState(desired);
}

void BooleanStateRequests::ForEachStateRequest(
    const platform::Delegate<void(Source, int, bool)>& action) const {
    if (!action) return;
    // A copy: the action may change the requests.
    const std::vector<Request> requests = _requests;
    for (const Request& request : requests)
        action(request._source, request._priority, request._state);
}

// The default state breaks the tie, whatever the priority at which the requests disagree.
bool BooleanStateRequests::ResolveConflict(int) const {
    return _defaultState;
}
