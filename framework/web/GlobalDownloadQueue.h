#pragma once
// The application's queue of downloads: a component singleton that owns one WebRequestQueue
// and advances it once per frame. Calls before it has initialised are ignored (ids -1).

#include <memory>

#include "framework/core/VelmMonoSingleton.h"
#include "framework/web/DownloadRequest.h"
#include "framework/web/WebRequestQueue.h"

class GlobalDownloadQueue : public VelmMonoSingleton<GlobalDownloadQueue> {
    VELM_OBJECT(GlobalDownloadQueue, VelmMonoSingleton<GlobalDownloadQueue>)

  public:
    static constexpr const char* LOG_TAG = "[GlobalDownloadQueue] ";
    using GroupId = VelmEngine::WebRequestQueue::GroupId;

    // Set in the scene: the limit given to the queue when it is made.
    int _maxConcurrentDownloads = 1;

    int Download(std::shared_ptr<DownloadRequest> request, GroupId groupId = nullptr);
    int DownloadNext(std::shared_ptr<DownloadRequest> request, GroupId groupId = nullptr);
    int DownloadNow(std::shared_ptr<DownloadRequest> request, GroupId groupId = nullptr);
    void CancelDownload(int downloadId);
    void CancelDownloads(GroupId groupId);
    void PauseDownloads(bool wantPaused, const void* requester);
    bool IsAllDownloadsEnded(GroupId groupId) const;

    platform::Event<int>& _pOnDownloadStarted() { return _onDownloadStarted; }
    platform::Event<int>& _pOnDownloadEnded() { return _onDownloadEnded; }
    platform::Event<>& _pOnAllDownloadsEnded() { return _onAllDownloadsEnded; }
    VelmEngine::WebRequestQueue* _pDownloadQueue() const { return _downloadQueue.get(); }

    void OnUpdate() override;

  protected:
    void OnInitialise() override;
    bool OnResolveSingletonConflict(GlobalDownloadQueue& newInstance) override;

  private:
    std::unique_ptr<VelmEngine::WebRequestQueue> _downloadQueue;
    platform::Event<int> _onDownloadStarted;
    platform::Event<int> _onDownloadEnded;
    platform::Event<> _onAllDownloadsEnded;
};
