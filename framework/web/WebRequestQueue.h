#pragma once
// Runs web requests in order with a limit on how many are in flight, as asynchronous actions of
// an ActionQueue: an action sends its request and ends when the request reports its result.
// Several parties can pause the queue at once; groups let a caller cancel or wait for its own.
//
// The queue keeps each request alive until its result (or until a request that never started
// is cancelled), and takes its result subscription back then and when the queue goes, so no
// request calls into a queue that no longer exists. A result arrives from inside the request's
// own callback; the queue lets go of the request only at its next per-frame step.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ActionQueue.h"
#include "framework/core/BooleanStateRequests.h"
#include "framework/web/IWebRequest.h"
#include "platform/core/Event.h"

namespace VelmEngine {

class WebRequestQueue {
  public:
    static constexpr const char* LOG_TAG = "[WebRequestQueue] ";
    using GroupId = ActionQueue::GroupId;

    explicit WebRequestQueue(std::string name);
    ~WebRequestQueue();
    WebRequestQueue(const WebRequestQueue&) = delete;
    WebRequestQueue& operator=(const WebRequestQueue&) = delete;

    // A negative value: no limit. Applies from the next start decision.
    void SetMaxConcurrentDownloads(int maxConcurrent) { _maxConcurrent = maxConcurrent; }
    int _pMaxConcurrent() const { return _maxConcurrent; }

    // The request's id, or -1 when the action queue refuses it (or `request` is none).
    int SendRequest(std::shared_ptr<IWebRequest> request, GroupId groupId = nullptr);
    int SendRequestNext(std::shared_ptr<IWebRequest> request, GroupId groupId = nullptr);
    // Starts the request within the call, whatever the limit and the pause.
    int SendRequestNow(std::shared_ptr<IWebRequest> request, GroupId groupId = nullptr);
    int AddRequest(std::shared_ptr<IWebRequest> request, EActionStart start, GroupId groupId);

    // Ends the request's action; a request already running goes on, and its result is ignored.
    void CancelRequest(int downloadId);
    // No group: the whole queue is reset.
    void CancelRequests(GroupId groupId);
    bool IsAllResponsesReceived(GroupId groupId) const { return _actionQueue.IsAllActionsEnded(groupId); }

    // Called by the owner once per frame: unless paused, starts waiting requests while the limit
    // allows.
    void Update();
    // The queue is paused while any requester's pause stands; a requester counts once.
    void PauseRequests(bool wantPaused, const void* requester);
    bool _pIsPaused() const { return _isPaused; }

    platform::Event<int>& _pOnRequestSent() { return _onRequestSent; }
    platform::Event<int>& _pOnResponseReceived() { return _onResponseReceived; }
    platform::Event<>& _pOnAllResponsesReceived() { return _onAllResponsesReceived; }
    const ActionQueue& _pActionQueue() const { return _actionQueue; }

  private:
    struct Pending {
        std::shared_ptr<IWebRequest> request;
        IWebRequest::DOnResult onResult;
        bool sent = false;
    };

    bool CanStartNextRequest() const;
    void OnActionAdded(int id, const std::shared_ptr<IWebRequest>& request);
    void OnRequestResult(int id);
    void OnActionEnded(int id);
    // Takes the subscription back; the request itself is let go at the next Update().
    void Release(int id);

    ActionQueue _actionQueue;
    int _maxConcurrent = 1;
    bool _isPaused = false;
    BooleanStateRequests _isPausedRequests;
    std::map<int, Pending> _pending;
    std::vector<std::shared_ptr<IWebRequest>> _released;
    platform::Event<int> _onRequestSent;
    platform::Event<int> _onResponseReceived;
    platform::Event<> _onAllResponsesReceived;
};

}  // namespace VelmEngine
