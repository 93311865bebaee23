#pragma once
// An ordered queue of actions that its owner runs in portions (typically once per frame) for as
// long as a budget allows. A synchronous action has ended when its call returns; an asynchronous
// one ends when the owner reports its completion by id.
//
// Hazards: actions and event handlers may add, cancel or reset the queue while it is running
// them; nodes are therefore never held across a call out, but found again by id afterwards.
// An exception thrown by an action reaches the caller of DoActions/AddAction and leaves that
// action ACTIVE.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/SimpleIntegerIdGenerator.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"

namespace VelmEngine {

enum class EActionState : std::int32_t { NULL_ = 0, WAITING = 1, ACTIVE = 2, COMPLETE = 3, CANCELLED = 4 };
enum class EActionStart : std::int32_t { LAST = 0, NEXT = 1, NOW = 2 };
enum class EActionRemovePolicy : std::int32_t { ON_ALL_ENDED = 0, ON_ONE_ENDED = 1, UNMANAGED = 2 };

const char* ToString(EActionState state);
const char* ToString(EActionStart start);
const char* ToString(EActionRemovePolicy policy);

class ActionQueue {
  public:
    static constexpr const char* LOG_TAG = "[ActionQueue] ";
    static constexpr const char* QUEUE_NAME_DEFAULT = "unnamed queue";
    static constexpr const char* ACTION_NAME_DEFAULT = "unnamed action";

    using Action = platform::Delegate<void()>;
    using OnActionAdded = platform::Delegate<void(int)>;
    using IsNextActionAllowed = platform::Delegate<bool()>;
    using GetSystemSeconds = platform::Delegate<float()>;
    // Group keys are compared by identity.
    using GroupId = const void*;

    struct Node {
        // Ordered for a small node: queues may hold thousands.
        Action _action;
        // None for the default name, so that unnamed actions cost no string.
        std::unique_ptr<std::string> _name;
        int _actionId = -1;
        EActionState _state = EActionState::NULL_;
        bool _isAsync = false;

        const std::string& _pName() const { return _name ? *_name : DefaultName(); }
    };

    // Shared by every queue, so ids are unique across queues and never reused.
    static SimpleIntegerIdGenerator _sActionIdGenerator;

    ActionQueue();
    explicit ActionQueue(std::string name);

    void SetActionRemovePolicy(EActionRemovePolicy removePolicy) { _removePolicy = removePolicy; }

    // Returns the new action's id, or -1 when `action` is none. `onActionAdded` gets the id before
    // the action can run; NOW runs the action within this call whatever any budget says.
    int AddAction(Action action, OnActionAdded onActionAdded, bool isAsyncAction = false,
                  std::optional<std::string> name = std::nullopt, GroupId groupId = nullptr,
                  EActionStart start = EActionStart::LAST);
    // A synchronous, unnamed action at the back: the common case, without the optional arguments.
    int AddAction(Action action);

    // Reports that an asynchronous action has finished.
    void OnActionComplete(int actionId);

    // A none predicate allows every waiting action.
    void DoActions(const IsNextActionAllowed& isNextActionAllowed);
    // At most `maxActions` minus the actions already active are taken.
    void DoActions(int maxActions);
    // Takes actions while less than `maxSeconds` has passed since the call began; the first is
    // always taken when the budget is positive, and a long action is not interrupted.
    void DoActions(float maxSeconds, const GetSystemSeconds& getSystemSeconds);

    void CancelAction(int actionId);
    void CancelActions(GroupId groupId);

    // A none key asks about the whole queue; an unknown or empty group counts as ended.
    bool IsAllActionsEnded(GroupId groupId) const;

    // Drops every action and group at once, raising no events.
    void Reset();

    platform::Event<int>& _pOnActionStarted() { return _onActionStarted; }
    platform::Event<int>& _pOnActionEnded() { return _onActionEnded; }
    platform::Event<>& _pOnAllActionsEnded() { return _onAllActionsEnded; }

    std::string _pLogTag() const { return "[ActionQueue:" + _name + "] "; }
    bool _pIsNextAction() const { return _nextNode < _nodes.size(); }
    bool _pIsEmpty() const { return _nextNode == _nodes.size(); }
    bool _pIsAllActionsEnded() const { return _nextNode == _nodes.size() && _numActive == 0; }
    int _pTotalCount() const { return static_cast<int>(_nodes.size()); }
    int _pActiveCount() const { return _numActive; }
    const std::string& _pName() const { return _name; }
    // The node of `actionId` while it is in the queue, else none.
    const Node* FindNode(int actionId) const;

  private:
    static const std::string& DefaultName();
    void DoNextAction();
    // Moves the node at `index` to `state`, raising what the transition raises.
    void SetState(std::size_t index, EActionState state);
    void ActionEnded(std::size_t index);
    void CheckAllEnded() {
        if (_pIsAllActionsEnded()) AllEnded();
    }
    void AllEnded();
    void RemoveNode(int actionId, std::size_t hint);
    void AddToGroup(GroupId groupId, int actionId);
    [[gnu::cold]] void LogUnexpectedState(EActionState state) const;
    // Index of the node with `actionId`; `hint` is where it stood last (checked first).
    std::optional<std::size_t> FindIndex(int actionId, std::size_t hint = 0) const {
        if (hint < _nodes.size() && _nodes[hint]._actionId == actionId) return hint;
        return SearchIndex(actionId);
    }
    std::optional<std::size_t> SearchIndex(int actionId) const;
    int AddNode(Action&& action, const OnActionAdded* onActionAdded, bool isAsyncAction,
                std::optional<std::string>* name, GroupId groupId, EActionStart start);

    std::string _name;
    EActionRemovePolicy _removePolicy = EActionRemovePolicy::ON_ALL_ENDED;
    std::vector<Node> _nodes;
    std::unordered_map<GroupId, std::vector<int>> _actionGroups;
    std::size_t _nextNode = 0;
    int _numActive = 0;
    platform::Event<int> _onActionStarted;
    platform::Event<int> _onActionEnded;
    platform::Event<> _onAllActionsEnded;
};

}  // namespace VelmEngine
