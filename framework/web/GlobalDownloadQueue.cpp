/*
 * Puts a single scene component in front of a WebRequestQueue. Initialisation builds the queue,
 * passes its three events on to the component's own and hands over the configured limit; from then
 * on the per-frame update drives it and the request methods simply forward. The methods check for
 * the queue first, so before initialisation they return -1, do nothing, or report that downloads
 * have ended.
 */
#include "framework/web/GlobalDownloadQueue.h"

#include "platform/scene/World.h"

void GlobalDownloadQueue::Reflect(platform::TypeBuilder<GlobalDownloadQueue>& type) {
    type.Field("_maxConcurrentDownloads", &GlobalDownloadQueue::_maxConcurrentDownloads);
}
VELM_DEFINE_TYPE(GlobalDownloadQueue, "GlobalDownloadQueue")

void GlobalDownloadQueue::OnInitialise() {
    _downloadQueue = std::make_unique<VelmEngine::WebRequestQueue>("GlobalDownloadQueue");
    // Listeners subscribe to the component's own events, which exist before the queue does, so
    // they need not wait for initialisation.
    _downloadQueue->_pOnRequestSent() += [this](int id) { _onDownloadStarted.Raise(id); };
    _downloadQueue->_pOnResponseReceived() += [this](int id) { _onDownloadEnded.Raise(id); };
    _downloadQueue->_pOnAllResponsesReceived() += [this] { _onAllDownloadsEnded.Raise(); };
    _downloadQueue->SetMaxConcurrentDownloads(_maxConcurrentDownloads);
}

bool GlobalDownloadQueue::OnResolveSingletonConflict(GlobalDownloadQueue& newInstance) {
    // The running queue keeps the limit it was made with.
    _maxConcurrentDownloads = newInstance._maxConcurrentDownloads;
    // The newcomer's whole scene object goes, together with any other components on it.
    platform::Destroy(newInstance.sceneObject());
    return true;
}

void GlobalDownloadQueue::OnUpdate() {
    if (_downloadQueue) _downloadQueue->Update();
}

int GlobalDownloadQueue::Download(std::shared_ptr<DownloadRequest> request, GroupId groupId) {
    return _downloadQueue ? _downloadQueue->SendRequest(std::move(request), groupId) : -1;
}

int GlobalDownloadQueue::DownloadNext(std::shared_ptr<DownloadRequest> request, GroupId groupId) {
    return _downloadQueue ? _downloadQueue->SendRequestNext(std::move(request), groupId) : -1;
}

int GlobalDownloadQueue::DownloadNow(std::shared_ptr<DownloadRequest> request, GroupId groupId) {
    return _downloadQueue ? _downloadQueue->SendRequestNow(std::move(request), groupId) : -1;
}

void GlobalDownloadQueue::CancelDownload(int downloadId) {
    if (_downloadQueue) _downloadQueue->CancelRequest(downloadId);
}

void GlobalDownloadQueue::CancelDownloads(GroupId groupId) {
    if (_downloadQueue) _downloadQueue->CancelRequests(groupId);
}

void GlobalDownloadQueue::PauseDownloads(bool wantPaused, const void* requester) {
    if (_downloadQueue) _downloadQueue->PauseRequests(wantPaused, requester);
}

bool GlobalDownloadQueue::IsAllDownloadsEnded(GroupId groupId) const {
    // Without a queue nothing can be outstanding, so a caller waiting for the end is not held up.
    return _downloadQueue ? _downloadQueue->IsAllResponsesReceived(groupId) : true;
}
