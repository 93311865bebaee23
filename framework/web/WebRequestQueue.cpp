/*
 * Wraps each web request in an asynchronous action and keeps a record of it under the action's id.
 * Adding stores the record and subscribes to the result; the started action sends the request; the
 * result releases the record and then completes the action. Update starts waiting actions, subject
 * to pause and limit, and empties the list of released requests.
 */
#include "framework/web/WebRequestQueue.h"

#include <utility>

namespace VelmEngine {

// _isPaused is declared before _isPausedRequests, so it is already set when the callbacks that
// read and write it are handed over.
WebRequestQueue::WebRequestQueue(std::string name)
    : _actionQueue(std::move(name)),
      _isPausedRequests([this](bool paused) { _isPaused = paused; }, [this] { return _isPaused; }, false,
                        BooleanStateRequests::ERequestField::SOURCE) {
    _actionQueue._pOnActionStarted() += [this](int id) { _onRequestSent.Raise(id); };
    _actionQueue._pOnActionEnded() += [this](int id) {
        // Runs before the event is raised, so a listener that calls back into the queue finds a
        // cancelled, unsent request already released.
        OnActionEnded(id);
        _onResponseReceived.Raise(id);
    };
    _actionQueue._pOnAllActionsEnded() += [this] { _onAllResponsesReceived.Raise(); };
    _maxConcurrent = 1;
    _isPausedRequests.ResetState();
}

WebRequestQueue::~WebRequestQueue() {
    for (auto& [id, pending] : _pending)
        pending.request->Remove_pOnResult(pending.onResult);
}

int WebRequestQueue::SendRequest(std::shared_ptr<IWebRequest> request, GroupId groupId) {
    return AddRequest(std::move(request), EActionStart::LAST, groupId);
}

int WebRequestQueue::SendRequestNext(std::shared_ptr<IWebRequest> request, GroupId groupId) {
    return AddRequest(std::move(request), EActionStart::NEXT, groupId);
}

int WebRequestQueue::SendRequestNow(std::shared_ptr<IWebRequest> request, GroupId groupId) {
    return AddRequest(std::move(request), EActionStart::NOW, groupId);
}

int WebRequestQueue::AddRequest(std::shared_ptr<IWebRequest> request, EActionStart start, GroupId groupId) {
    if (!request) return -1;
    // The action finds its own id once the queue has told it.
    auto id = std::make_shared<int>(-1);
    // The action captures the shared id, not the request, and looks the request up when it runs; a
    // record released by then makes it do nothing.
    ActionQueue::Action send = [this, id] {
        auto it = _pending.find(*id);
        if (it == _pending.end()) return;
        // Marked before Send(), because a result arriving within that call erases the record and
        // invalidates the iterator.
        it->second.sent = true;
        // A copy: the request may report (and be released) within Send().
        std::shared_ptr<IWebRequest> keep = it->second.request;
        keep->Send();
    };
    const std::string name = request->ToString();
    // The id and the record must be in place before the send action runs, or it would find no
    // record and send nothing; with NOW that start falls within AddAction.
    ActionQueue::OnActionAdded added = [this, id, request](int newId) {
        *id = newId;
        OnActionAdded(newId, request);
    };
    return _actionQueue.AddAction(std::move(send), std::move(added), true, name, groupId, start);
}

void WebRequestQueue::OnActionAdded(int id, const std::shared_ptr<IWebRequest>& request) {
    Pending pending;
    pending.request = request;
    // The record keeps the delegate because taking the subscription back needs a matching one.
    pending.onResult = [this, id](IWebRequest&) { OnRequestResult(id); };
    request->Add_pOnResult(pending.onResult);
    _pending.emplace(id, std::move(pending));
}

void WebRequestQueue::OnRequestResult(int id) {
    // Released first, so when the action's end comes back to OnActionEnded there is no record left
    // to handle.
    Release(id);
    _actionQueue.OnActionComplete(id);
}

void WebRequestQueue::OnActionEnded(int id) {
    // A cancelled request that never started will never report; one that is running keeps its
    // subscription until it does (its result is then ignored by the action queue).
    auto it = _pending.find(id);
    if (it != _pending.end() && !it->second.sent) Release(id);
}

void WebRequestQueue::Release(int id) {
    auto it = _pending.find(id);
    if (it == _pending.end()) return;
    it->second.request->Remove_pOnResult(it->second.onResult);
    // Moved out before the erase, which could otherwise drop the last reference while the request
    // is still inside its callback.
    _released.push_back(std::move(it->second.request));
    _pending.erase(it);
}

void WebRequestQueue::CancelRequest(int downloadId) {
    _actionQueue.CancelAction(downloadId);
}

void WebRequestQueue::CancelRequests(GroupId groupId) {
    if (groupId != nullptr) {
        _actionQueue.CancelActions(groupId);
        return;
    }
    // A reset raises no events, so the requests that never started are let go here.
    std::vector<int> unsent;
    // Ids are collected first because Release erases from the map being walked. Requests already
    // sent stay recorded until they report.
    for (const auto& [id, pending] : _pending)
        if (!pending.sent) unsent.push_back(id);
    for (int id : unsent)
        Release(id);
    _actionQueue.Reset();
}

bool WebRequestQueue::CanStartNextRequest() const {
    // With a limit of 2 and 2 active, 2 < 2 fails and nothing starts; a limit of 0 lets Update
    // start nothing.
    return _maxConcurrent < 0 || _actionQueue._pActiveCount() < _maxConcurrent;
}

void WebRequestQueue::Update() {
    // Emptied even while paused, since requests already running can still finish then.
    _released.clear();
    if (_isPaused) return;
    _actionQueue.DoActions(ActionQueue::IsNextActionAllowed([this] { return CanStartNextRequest(); }));
}

void WebRequestQueue::PauseRequests(bool wantPaused, const void* requester) {
    _isPausedRequests.RequestState(wantPaused, requester, BooleanStateRequests::DEFAULT_PRIORITY, true);
}

}  // namespace VelmEngine
