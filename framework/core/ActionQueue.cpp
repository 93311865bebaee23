/*
 * Runs actions in order from one vector: nodes before _nextNode have been taken, the rest are
 * still to come, and _numActive counts the taken ones that are still ACTIVE. AddNode inserts, and
 * the DoActions overloads call DoNextAction while their budget allows. Completing and cancelling
 * both lead through ActionEnded to CheckAllEnded, which raises the all-ended event and, under
 * ON_ALL_ENDED, empties the queue. These steps can call out to code that re-enters the queue, so
 * the order of the bookkeeping around each call matters.
 */
#include "framework/core/ActionQueue.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace VelmEngine {

SimpleIntegerIdGenerator ActionQueue::_sActionIdGenerator;

namespace {
const bool kIdGeneratorResetRegistered =
    platform::StaticReset::Register([] { ActionQueue::_sActionIdGenerator.Reset(); });
}  // namespace

const char* ToString(EActionState state) {
    switch (state) {
        case EActionState::NULL_:
            return "NULL";
        case EActionState::WAITING:
            return "WAITING";
        case EActionState::ACTIVE:
            return "ACTIVE";
        case EActionState::COMPLETE:
            return "COMPLETE";
        case EActionState::CANCELLED:
            return "CANCELLED";
    }
    return "UNKNOWN";
}

const char* ToString(EActionStart start) {
    switch (start) {
        case EActionStart::LAST:
            return "LAST";
        case EActionStart::NEXT:
            return "NEXT";
        case EActionStart::NOW:
            return "NOW";
    }
    return "UNKNOWN";
}

const char* ToString(EActionRemovePolicy policy) {
    switch (policy) {
        case EActionRemovePolicy::ON_ALL_ENDED:
            return "ON_ALL_ENDED";
        case EActionRemovePolicy::ON_ONE_ENDED:
            return "ON_ONE_ENDED";
        case EActionRemovePolicy::UNMANAGED:
            return "UNMANAGED";
    }
    return "UNKNOWN";
}

ActionQueue::ActionQueue() : ActionQueue(QUEUE_NAME_DEFAULT) {}

ActionQueue::ActionQueue(std::string name) : _name(std::move(name)) {
    (void)kIdGeneratorResetRegistered;
    Reset();
}

// The function-local static gives Node::_pName a string it can return by reference, built on first
// use.
const std::string& ActionQueue::DefaultName() {
    static const std::string name = ACTION_NAME_DEFAULT;
    return name;
}

// The removal policy, the event subscribers and the shared id generator are left alone, so a late
// completion report for a dropped action does not match a newer one.
void ActionQueue::Reset() {
    // Cleared, not replaced: the storage is kept for the next round of actions.
    _nodes.clear();
    _actionGroups.clear();
    _nextNode = 0;
    _numActive = 0;
}

int ActionQueue::AddAction(Action action, OnActionAdded onActionAdded, bool isAsyncAction,
                           std::optional<std::string> name, GroupId groupId, EActionStart start) {
    return AddNode(std::move(action), &onActionAdded, isAsyncAction, &name, groupId, start);
}

int ActionQueue::AddAction(Action action) {
    return AddNode(std::move(action), nullptr, false, nullptr, nullptr, EActionStart::LAST);
}

// Both AddAction overloads end here; null pointers stand for arguments the short form leaves out.
// NEXT and NOW insert at _nextNode, so later additions run first: with A waiting, adding B and
// then C as NEXT gives C, B, A.
int ActionQueue::AddNode(Action&& action, const OnActionAdded* onActionAdded, bool isAsyncAction,
                         std::optional<std::string>* name, GroupId groupId, EActionStart start) {
    if (!action) return -1;
    // Drawn after the empty test, so a rejected action uses up no id.
    const int id = _sActionIdGenerator._pNew();
    if (groupId != nullptr) AddToGroup(groupId, id);
    // Made in place: this is the hot path of a queue that runs many small actions.
    Node& node = start == EActionStart::LAST
                     ? _nodes.emplace_back()
                     : *_nodes.emplace(_nodes.begin() + static_cast<std::ptrdiff_t>(_nextNode));
    node._actionId = id;
    node._action = std::move(action);
    node._isAsync = isAsyncAction;
    if (name != nullptr && *name) node._name = std::make_unique<std::string>(std::move(**name));
    node._state = EActionState::WAITING;
    // The node is not touched after this call, because the handler may add actions and so move the
    // vector's storage.
    if (onActionAdded != nullptr && *onActionAdded) (*onActionAdded)(id);
    // Tested again because the handler above may already have run the action or emptied the queue.
    if (start == EActionStart::NOW && _pIsNextAction()) DoNextAction();
    return id;
}

void ActionQueue::AddToGroup(GroupId groupId, int actionId) {
    _actionGroups[groupId].push_back(actionId);
}

// An asynchronous action may report from inside its own call, since it is ACTIVE by then. A report
// for a waiting or completed action changes nothing and is logged as an error.
void ActionQueue::OnActionComplete(int actionId) {
    const auto index = FindIndex(actionId);
    if (!index) {
        platform::Log::Warning(_pLogTag() + "Failed to find action " + std::to_string(actionId));
        return;
    }
    switch (_nodes[*index]._state) {
        case EActionState::ACTIVE:
            SetState(*index, EActionState::COMPLETE);
            break;
        case EActionState::CANCELLED:
            // A cancelled asynchronous action may still report.
            break;
        default:
            LogUnexpectedState(_nodes[*index]._state);
            break;
    }
}

// The predicate is asked afresh before each action and not at all when none is waiting. Actions
// added by a running action can be taken in the same call.
void ActionQueue::DoActions(const IsNextActionAllowed& isNextActionAllowed) {
    while (_pIsNextAction() && (!isNextActionAllowed || isNextActionAllowed()))
        DoNextAction();
}

// Active actions use up part of the limit: with 2 active and a limit of 5, the counter passes at
// 2, 3 and 4, so three are taken. An action that ends during the call frees no place in it.
void ActionQueue::DoActions(int maxActions) {
    int counter = _numActive;
    while (_pIsNextAction() && counter++ < maxActions)
        DoNextAction();
}

void ActionQueue::DoActions(float maxSeconds, const GetSystemSeconds& getSystemSeconds) {
    if (!getSystemSeconds) return;
    const float startTime = getSystemSeconds();
    // With a budget of 0.01 and actions of 0.004 seconds each, the checks at 0, 0.004 and 0.008
    // pass and the one at 0.012 fails, so three run.
    while (_pIsNextAction() && getSystemSeconds() - startTime < maxSeconds)
        DoNextAction();
}

void ActionQueue::DoNextAction() {
    // Advanced before the action runs, so that a nested DoActions or a NOW action added from
    // inside goes on with the node after this one instead of meeting it again.
    const std::size_t index = _nextNode++;
    Node& node = _nodes[index];
    switch (node._state) {
        case EActionState::WAITING: {
            const int id = node._actionId;
            const bool isAsync = node._isAsync;
            // Taken out of the node: ending the node releases its action, possibly while it runs.
            const Action action = std::move(node._action);
            node._state = EActionState::ACTIVE;
            ++_numActive;
            _onActionStarted.Raise(id);
            auto at = FindIndex(id, index);
            if (!at || _nodes[*at]._state != EActionState::ACTIVE) return;  // cancelled when started
            action();
            if (isAsync) return;
            // The last known index is tried first, so the linear search is needed only if the
            // action moved or vanished.
            at = FindIndex(id, *at);
            // An action that cancelled itself, or reset the queue, stays as it left itself.
            if (at && _nodes[*at]._state == EActionState::ACTIVE) {
                --_numActive;
                _nodes[*at]._state = EActionState::COMPLETE;
                ActionEnded(*at);
            }
            break;
        }
        case EActionState::CANCELLED:
            // The skipped action may have been the last one waiting.
            CheckAllEnded();
            break;
        default:
            LogUnexpectedState(node._state);
            break;
    }
}

void ActionQueue::LogUnexpectedState(EActionState state) const {
    platform::Log::Error(_pLogTag() + "Unexpected action state: " + ToString(state));
}

// Keeps _numActive in step: leaving ACTIVE lowers it and entering raises it, so cancelling a
// waiting action does not change it. Asking for the present state does nothing, which keeps the
// events from being raised twice.
void ActionQueue::SetState(std::size_t index, EActionState state) {
    Node& node = _nodes[index];
    if (node._state == state) return;
    if (node._state == EActionState::ACTIVE) --_numActive;
    node._state = state;
    if (state == EActionState::ACTIVE) {
        ++_numActive;
        _onActionStarted.Raise(node._actionId);
    } else if (state == EActionState::COMPLETE || state == EActionState::CANCELLED) {
        ActionEnded(index);
    }
}

void ActionQueue::ActionEnded(std::size_t index) {
    Node& node = _nodes[index];
    const int id = node._actionId;
    // A cancelled waiting action still holds its delegate; dropping it here releases what it
    // captured even if the node stays in the queue.
    if (node._action) node._action = nullptr;
    _onActionEnded.Raise(id);
    // Removed before the all-ended test, so that ending the last waiting action counts.
    if (_removePolicy == EActionRemovePolicy::ON_ONE_ENDED) RemoveNode(id, index);
    CheckAllEnded();
}

void ActionQueue::RemoveNode(int actionId, std::size_t hint) {
    if (const auto at = FindIndex(actionId, hint)) {
        _nodes.erase(_nodes.begin() + static_cast<std::ptrdiff_t>(*at));
        // Erasing a taken node shifts the rest down: with _nextNode at 3, removing index 1 moves
        // the next node to index 2. When a waiting node is erased, _nextNode stays, as its
        // successor slides into place.
        if (*at < _nextNode) --_nextNode;
    }
}

void ActionQueue::AllEnded() {
    _onAllActionsEnded.Raise();
    // A handler may have added actions again; those are kept.
    if (_removePolicy == EActionRemovePolicy::ON_ALL_ENDED && _pIsAllActionsEnded()) Reset();
}

// A running action is not interrupted; only its state and the count change. A cancelled waiting
// node keeps its place until DoNextAction steps over it, unless ON_ONE_ENDED removes it at once.
void ActionQueue::CancelAction(int actionId) {
    const auto index = FindIndex(actionId);
    if (!index) return;
    const EActionState state = _nodes[*index]._state;
    // An action that has ended already is not ended a second time.
    if (state == EActionState::COMPLETE || state == EActionState::CANCELLED) return;
    SetState(*index, EActionState::CANCELLED);
}

void ActionQueue::CancelActions(GroupId groupId) {
    const auto group = _actionGroups.find(groupId);
    if (group == _actionGroups.end()) return;
    // A copy: a cancel may reset the queue and with it the group table.
    const std::vector<int> ids = group->second;
    for (const int id : ids)
        CancelAction(id);
}

bool ActionQueue::IsAllActionsEnded(GroupId groupId) const {
    if (groupId == nullptr) return _pIsAllActionsEnded();
    const auto group = _actionGroups.find(groupId);
    if (group == _actionGroups.end()) return true;
    for (const int id : group->second) {
        const auto index = FindIndex(id);
        // An id without a node belongs to an action already removed from the queue, so it does not
        // hold the group open.
        if (!index) continue;
        const EActionState state = _nodes[*index]._state;
        if (state != EActionState::COMPLETE && state != EActionState::CANCELLED) return false;
    }
    return true;
}

// The pointer is good only until the queue next changes, since adding or removing nodes can move
// them.
const ActionQueue::Node* ActionQueue::FindNode(int actionId) const {
    const auto index = FindIndex(actionId);
    return index ? &_nodes[*index] : nullptr;
}

std::optional<std::size_t> ActionQueue::SearchIndex(int actionId) const {
    for (std::size_t i = 0; i < _nodes.size(); ++i)
        if (_nodes[i]._actionId == actionId) return i;
    return std::nullopt;
}

}  // namespace VelmEngine
