#pragma once
// Fetches one file and keeps a copy of it on the device. The data comes, in this order of
// preference, from a copy cached earlier under the persistent data folder, from a copy shipped
// in the streaming assets, or from the remote URL. A remote download can be cached with a
// header-info file of its response headers, whose DATE and CACHE-CONTROL decide later whether a
// local copy is still fresh. Failed and stalled transfers are retried.
//
// The request drives itself once per frame through a driver scene object (an UpdateForwarder)
// that exists only while it works. Destroying the request stops its driver and drops its
// transfer; a callback may destroy the request (later handlers of that same event must then not
// touch it).
//
// Hazards mended here, against the plain reading of the cache's design:
// - a 206 response or a rejected 8 x 8 texture is not written to the cache (a later read would
//   serve it as a success);
// - headers whose key or value holds a quote, tab, brace, CR or LF are left out of the
//   header-info file (they would corrupt its read-back), and Set-Cookie is never stored;
// - a local copy without a DATE ages from the file's modification time, not from now;
// - the cache file names cannot leave the cache folder: every "/" and "." of the URL is replaced.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/web/DownloadTypes.h"
#include "framework/web/IWebRequest.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Texture2D.h"
#include "platform/text/TickDateTime.h"
#include "platform/web/AssetBundle.h"
#include "platform/web/WebRequest.h"

class DownloadRequest : public IWebRequest {
  public:
    static constexpr const char* LOG_TAG = "[DownloadRequest] ";

    static constexpr char RETURN = 13;
    static constexpr char NEW_L = 10;
    static constexpr char TAB = 9;
    static constexpr char QUOTE = 34;
    static constexpr const char* NEW_LINE = "\r\n";
    static constexpr const char* DATE_KEY = "DATE";
    static constexpr const char* CACHE_CONTROL_KEY = "CACHE-CONTROL";
    static constexpr const char* MAX_AGE_KEY = "max-age";
    // Our engine's scene bundles are zip archives named "*.bundle".
    static constexpr const char* ASSET_BUNDLE_DEFAULT_FILETYPE = ".bundle";
    static constexpr const char* ASSET_BUNDLE_MOBILE_FILETYPE = ".assetbundle";
    static constexpr int MAX_RETRYS = 3;
    static constexpr float DEFAULT_TIMEOUT = 2.5f;
    static constexpr const char* URL_FILENAME_PARTS_TO_REPLACE[] = {"://", ".", "/", "?", "&", "="};
    static constexpr const char* URL_FILENAME_REPLACEMENT = "_";
    static constexpr const char* IMAGE_FILE_EXTENSIONS[] = {"png",  "jpeg", "jpg", "bmp", "gif",
                                                            "tiff", "ppm",  "pgm", "pbm", "pnm"};

    using DOnParseUrl = platform::Delegate<void(std::string&)>;
    using DOnRequest = platform::Delegate<void(DownloadRequest&)>;

    DownloadRequest();
    ~DownloadRequest() override;
    DownloadRequest(const DownloadRequest&) = delete;
    DownloadRequest& operator=(const DownloadRequest&) = delete;

    std::string fileName;
    std::string requestName;
    std::string localFilePath;
    std::string streamingFilePath;
    std::vector<FormDataEntry> formData;
    std::optional<std::string> _postData;
    std::vector<std::pair<std::string, std::string>> formHeaders;
    bool doDebug = false;
    bool doVerboseDebug = false;
    float _requestTimeout = DEFAULT_TIMEOUT;
    std::unique_ptr<platform::WebRequest> _engineWebRequest;
    std::unique_ptr<platform::WebRequest> _localHeaderInfoDownload_EngineWebRequest;
    bool doRemoteDownload = true;
    bool doLocalDownload = true;
    bool doLocalHeaderInfo = true;
    bool doCacheDownload = true;
    bool doCacheHeaderInfo = true;
    bool doUseCacheTimeout = true;
    bool doFail8x8Textures = false;
    int downloadSize = 0;
    int numAttempts = 0;
    int maxAttempts = MAX_RETRYS;
    platform::Event<DownloadRequest&> onSuccessCallBack;
    platform::Event<DownloadRequest&> onFailCallback;
    bool hasTriedStreamingAssets = false;

    // Setting up
    const std::string& requestUrl() const { return _requestURL; }
    void requestUrl(const std::string& url);
    const std::string& dataPath() const { return _dataPath; }
    // A folder without a trailing "/" gets one.
    void dataPath(const std::string& path);
    void SetAssetType(EDownloadAssetType type);
    platform::Event<std::string&>& _pOnParseUrl() { return _onParseUrl; }
    platform::Event<>& _pOnUpdateDownload() { return _onUpdateDownload; }

    // Running
    void download();
    void Send() override { download(); }
    void FailedExternalVarification();
    void ClearDownload();
    void Add_pOnResult(DOnResult action) override;
    void Remove_pOnResult(const DOnResult& action) override;
    std::string ToString() const override { return "DownloadRequest"; }

    // Results
    DownloadStatus _pCurrentStatus() const { return _currentStatus; }
    DownloadLocation _pDownloadLocation() const { return _downloadLocation; }
    bool _pHasBeenDownloaded() const { return _hasBeenDownloaded; }
    bool _pHasEncounteredFatalError() const { return _hasEncounteredFatalError; }
    bool _pHasResponse() const { return _engineWebRequest != nullptr; }
    float _pDecimalProgress() const;
    std::optional<std::string> _pResponseString() const;
    std::shared_ptr<platform::Texture2D> _pResponseTexture() const;
    std::shared_ptr<platform::AssetBundle> _pAssetBundle() const { return _assetBundleFromEngineWebRequest; }
    std::optional<std::string> _pErrorString() const;
    platform::TickDateTime _pDownloadDate();
    platform::TimeSpan _pCacheTimeout();
    bool _pIsCacheInDate();
    std::string _pRequestURLWithFormData() const;
    const std::vector<std::pair<std::string, std::string>>& _pResponseHeaders() const {
        return _responseHeaders;
    }
    const std::string& _pPersistantHeaderInfoFilePath() const { return _persistantHeaderInfoFilePath; }
    const std::string& _pStreamingHeaderInfoFilePath() const { return _streamingHeaderInfoFilePath; }
    platform::SceneObject* _pUpdateObject() const { return _updateObject.get(); }
    bool hasLocalFile() const;
    bool hasLocalHeaderFile() const;
    bool hasLocalStreamingFile() const;
    bool hasLocalStreamingHeaderFile() const;
    std::string FindFormData(const std::string& key, const std::string& defaultValue) const;

    // Transport building, usable without a request.
    static std::unique_ptr<platform::WebRequest> CreateEngineWebRequest(
        const std::string& url, const std::vector<FormDataEntry>* form,
        const std::optional<std::string>& postData, const std::string& postDataContentType);
    static void SendEngineWebRequest(platform::WebRequest& request, EDownloadAssetType assetType,
                                     bool doCache,
                                     const std::vector<std::pair<std::string, std::string>>* headers);
    static std::unique_ptr<platform::WebRequest> CreateAndSendEngineWebRequest(
        const std::string& url, EDownloadAssetType assetType, bool doCache,
        const std::vector<FormDataEntry>* form, const std::optional<std::string>& postData,
        const std::string& postDataContentType,
        const std::vector<std::pair<std::string, std::string>>* headers);

    // The header-info file's text for these headers (those that cannot be stored left out).
    static std::string HeaderInfoText(const std::vector<std::pair<std::string, std::string>>& headers);
    // The pairs read back from a header-info file's text.
    static std::vector<std::pair<std::string, std::string>> ParseHeaderInfo(const std::string& text);
    // A cache-control value's lifetime: -1 s unless a max-age above 0 is given.
    static platform::TimeSpan CacheLifetime(const std::string& cacheControl);

  protected:
    virtual void preProcessRequest();
    virtual void postProcessResponse();
    void onPreProcessComplete();
    void onPostProcessComplete();

    void Log(const std::string& message) const;

  private:
    void ParseUrl();
    void StartLocalTransfer();
    void StartRemoteTransfer();
    void EnsureUpdateObject();
    void DestroyUpdateObject();
    void UpdateDownload();
    void AdvanceTransfer();
    void AdvanceHeaderInfoRead();
    void ReleaseHeaderInfoRead();
    // Grows or resets the stall timer from the transfer's progress; true once it timed out.
    bool StallCheck(const platform::WebRequest& transfer);
    void StoreResponseHeaders();
    bool WriteCache();
    bool WriteHeaderInfo();
    bool EnsureDataDirectory();
    void RetryPath(const std::string& message);
    void Retry();
    void SuccessStep();
    void FailStep();
    void WorkOutDateAndLifetime();
    void ClearRestartFlags();
    bool IsResponse8x8Texture() const;
    const std::string* FindHeader(const std::string& key) const;

    platform::Event<std::string&> _onParseUrl;
    platform::Event<> _onUpdateDownload;
    DownloadLocation _downloadLocation = DownloadLocation::REMOTE;
    std::vector<std::pair<std::string, std::string>> _responseHeaders;
    platform::Ref<platform::SceneObject> _updateObject;
    platform::TickDateTime _downloadTime;
    platform::TimeSpan _cacheTimeout;
    std::string _dataPath;
    std::string _streamingPath;
    std::string _rawURL;
    std::string _requestURL;
    std::string _persistantHeaderInfoFilePath;
    std::string _streamingHeaderInfoFilePath;
    int _lastBytes = 0;
    float _timeoutTimer = 0;
    bool _hasBeenDownloaded = false;
    bool _hasEncounteredFatalError = false;
    bool _hasPreprocessed = false;
    bool _hasCheckedForLocalHeaderInfo = false;
    bool _hasDLDateBeenSet = false;
    bool _hasCacheTimeoutBeenSet = false;
    DownloadStatus _currentStatus = DownloadStatus::NOT_DOWNLOADING;
    EDownloadLibrary _downloadLibrary = EDownloadLibrary::ENGINE_WEBREQUEST;
    EDownloadLibrary _downloadLibraryUsed = EDownloadLibrary::ENGINE_WEBREQUEST;
    EDownloadAssetType _assetTypeExpected = EDownloadAssetType::NONE;
    std::shared_ptr<platform::AssetBundle> _assetBundleFromEngineWebRequest;
    // False once the request is destroyed: a step that called back checks it before going on.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // False once the current driver object is let go, so a doomed driver calls nothing.
    std::shared_ptr<bool> _driverActive;
    // Result subscriptions and the handlers that carry them on both events.
    std::vector<std::pair<DOnResult, DOnRequest>> _resultSubscriptions;
};

class DownloadRequest_LocalOnly : public DownloadRequest {
  public:
    DownloadRequest_LocalOnly();
    std::string ToString() const override { return "DownloadRequest_LocalOnly"; }
};

class DownloadRequest_RemoteOnly : public DownloadRequest {
  public:
    DownloadRequest_RemoteOnly();
    std::string ToString() const override { return "DownloadRequest_RemoteOnly"; }
};

class DownloadRequest_RemoteWCaching : public DownloadRequest {
  public:
    DownloadRequest_RemoteWCaching();
    std::string ToString() const override { return "DownloadRequest_RemoteWCaching"; }
};
