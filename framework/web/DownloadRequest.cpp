/*
 * Fetches one asset or response from the persistent cache, the packaged streaming assets or the
 * network, and reports the outcome to success or fail callbacks. download() picks a source and
 * starts a transfer; a scene object then drives UpdateDownload() once per update until
 * SuccessStep() or FailStep() ends the run or calls download() again for the next source. The
 * status, the location and the hasTriedStreamingAssets flag carry the choice between those calls.
 * A finished remote transfer can be written to disk with its headers in a companion file, from
 * which a later local copy gets its date and lifetime. The URL must be set before download(),
 * because the file paths derive from it.
 */
#include "framework/web/DownloadRequest.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>

#include "framework/core/UpdateForwarder.h"
#include "platform/core/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/text/ValueText.h"
#include "platform/web/AppPaths.h"
#include "platform/web/DeviceDate.h"

namespace {

constexpr const char* kHeaderInfoSuffix = "_headerInfo.txt";

// The search resumes behind the inserted text, so a replacement that contains the searched text (a
// to aa) is not replaced again. An empty search text would match at each position and keep the
// loop going, hence the early return.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// Puts the header info beside the cached file: /data/list.json gives /data/list_headerInfo.txt.
std::string HeaderInfoPathFor(const std::string& filePath) {
    std::string path = filePath;
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // The dot counts only behind the last slash. In /data.v1/list the dot belongs to the folder,
    // so nothing is cut and the result is /data.v1/list_headerInfo.txt.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    return path + kHeaderInfoSuffix;
}

// "file:///" for nothing, "file://" + an absolute path, "file:///" + a relative one.
std::string AddLocalFileUrlScheme(const std::string& path) {
    if (path.empty()) return "file:///";
    if (path.front() == '/') return "file://" + path;
    return "file:///" + path;
}

// The error_code overload turns an unreadable path into false instead of an exception. A directory
// gives false too.
bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A header that the header-info file cannot carry: it would break the read-back, or it is a
// session secret that has no business on disk.
bool IsStorableHeader(const std::string& key, const std::string& value) {
    // HTTP header names ignore case, so the comparison is made on an upper-case copy; the key
    // itself is stored as received.
    std::string upper = key;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "SET-COOKIE" || upper == "SET-COOKIE2") return false;
    const auto hasBreaker = [](const std::string& text) {
        // A quote would end a field early in ParseHeaderInfo(), and the reader strips braces
        // before parsing, so a value such as a{b} would come back as ab.
        return text.find_first_of("\"\t{}\r\n") != std::string::npos;
    };
    return !hasBreaker(key) && !hasBreaker(value);
}

// Writes next to the target and renames, so an interrupted write never replaces a good copy.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    // The temporary file lies in the target's own folder, which keeps the rename within one file
    // system.
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open [" + temporary + "] for writing";
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings a late write failure, such as a full disk, to light while the old
        // copy is still in place.
        out.flush();
        if (!out) {
            error = "cannot write [" + temporary + "]";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = ec.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

// The second loop stops at begin, so a text of blanks only gives an empty string. The cast to
// unsigned char is needed because std::isspace is undefined for negative values.
std::string Trim(const std::string& text) {
    const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && isBlank(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// Gives one piece more than there are separators and keeps empty ones: "a,,b" becomes a, an empty
// piece and b, and an empty text becomes a single empty piece. CacheLifetime() relies on this when
// it counts the pieces around "=".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return pieces;
}

}  // namespace

DownloadRequest::DownloadRequest() {
    std::string persistent = platform::AppPaths::persistentDataPath();
    if (persistent.empty() || persistent.back() != '/') persistent += '/';
    _dataPath = persistent;
    _streamingPath = platform::AppPaths::dataPath() + "!/assets/";
}

// UpdateDownload() holds its own copy of the _alive pointer. Clearing the value tells a call still
// on the stack, whose callback destroyed this request, to return without touching members.
DownloadRequest::~DownloadRequest() {
    *_alive = false;
    DestroyUpdateObject();
}

void DownloadRequest::Log(const std::string& message) const {
    if (doDebug || doVerboseDebug) platform::Log::Info("DownloadRequest: " + message);
}

// ---- Setting up -------------------------------------------------------------------------------

void DownloadRequest::requestUrl(const std::string& url) {
    // An unchanged URL skips the parse, so subscribers of _onParseUrl are not called again.
    if (url == _rawURL) return;
    _rawURL = url;
    ParseUrl();
}

// The slash is added before the comparison, so "/cache" and "/cache/" count as the same folder. A
// real change needs a new parse because the cache paths contain the folder.
void DownloadRequest::dataPath(const std::string& path) {
    std::string folder = path;
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (folder == _dataPath) return;
    _dataPath = folder;
    ParseUrl();
}

// The type selects the receiver when a transfer is sent and is read again on completion, so set it
// before download() and leave it alone while a transfer runs.
void DownloadRequest::SetAssetType(EDownloadAssetType type) {
    platform::Log::Info(LOG_TAG, std::string("Asset type expected: ") + ::ToString(type));
    _assetTypeExpected = type;
}

// Derives the request URL, the file name and the four cache paths together. It starts again from
// _rawURL, so a second parse, as after a folder change, does not work on an already replaced
// suffix.
void DownloadRequest::ParseUrl() {
    _requestURL = _rawURL;
    if (_onParseUrl.HasSubscribers()) _onParseUrl.Raise(_requestURL);

    // Only a suffix that ends the path names a bundle; the same letters elsewhere stay.
    const std::string suffix = ASSET_BUNDLE_DEFAULT_FILETYPE;
    // npos is the largest value, so std::min picks whichever mark exists, or the earlier of two.
    // In a 40-character URL with "?" at 30 the suffix has to end at 30; with neither mark it has
    // to end at 40.
    const std::size_t pathEnd = std::min(_requestURL.find('?'), _requestURL.find('#'));
    const std::size_t end = pathEnd == std::string::npos ? _requestURL.size() : pathEnd;
    if (end >= suffix.size() && _requestURL.compare(end - suffix.size(), suffix.size(), suffix) == 0)
        _requestURL.replace(end - suffix.size(), suffix.size(), ASSET_BUNDLE_MOBILE_FILETYPE);

    // The name is the whole URL flattened, query included, so URLs that differ only in their query
    // can get separate cache files.
    fileName = _requestURL;
    for (const char* part : URL_FILENAME_PARTS_TO_REPLACE)
        ReplaceAll(fileName, part, URL_FILENAME_REPLACEMENT);

    localFilePath = _dataPath + fileName;
    streamingFilePath = _streamingPath + fileName;
    _persistantHeaderInfoFilePath = HeaderInfoPathFor(localFilePath);
    _streamingHeaderInfoFilePath = HeaderInfoPathFor(streamingFilePath);

    // The expected type would follow an image extension of the file name, but the name never
    // keeps a "." (see above), so callers set the type.
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string::npos) {
        std::string extension = fileName.substr(dot + 1);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const char* image : IMAGE_FILE_EXTENSIONS)
            if (extension == image) _assetTypeExpected = EDownloadAssetType::TEXTURE;
    }
}

// ---- Results ----------------------------------------------------------------------------------

float DownloadRequest::_pDecimalProgress() const {
    return _engineWebRequest ? _engineWebRequest->downloadProgress() : 0.0f;
}

// No value means that no transfer exists; an empty string means that it is unfinished, has failed
// or has no receiver.
std::optional<std::string> DownloadRequest::_pResponseString() const {
    if (!_engineWebRequest) return std::nullopt;
    if (!_engineWebRequest->isDone() || _engineWebRequest->error() ||
        _engineWebRequest->receiver() == nullptr)
        return std::string();
    return _engineWebRequest->receiver()->text();
}

// The cast gives null for other receiver types, so a texture comes back only when the transfer was
// sent with type TEXTURE and its receiver has finished.
std::shared_ptr<platform::Texture2D> DownloadRequest::_pResponseTexture() const {
    if (!_engineWebRequest) return nullptr;
    auto* receiver = dynamic_cast<platform::TextureReceiver*>(_engineWebRequest->receiver());
    if (receiver == nullptr || !receiver->isDone()) return nullptr;
    return receiver->texture();
}

// The timeout is tested first because it is detected here and not by the transport, which may
// report no error. The timer keeps its value until the next transfer or header read starts, so
// FailStep() can still log the cause. A negative _requestTimeout turns the test off.
std::optional<std::string> DownloadRequest::_pErrorString() const {
    if (_requestTimeout >= 0 && _timeoutTimer > _requestTimeout)
        return std::string("Download request timed out");
    if (!_engineWebRequest) return std::nullopt;
    return _engineWebRequest->error();
}

// Worked out on first use. Before the status is SUCCEEDED, WorkOutDateAndLifetime() returns
// without setting the flag, so a later call tries again.
platform::TickDateTime DownloadRequest::_pDownloadDate() {
    if (!_hasDLDateBeenSet) WorkOutDateAndLifetime();
    return _downloadTime;
}

platform::TimeSpan DownloadRequest::_pCacheTimeout() {
    if (!_hasCacheTimeoutBeenSet) WorkOutDateAndLifetime();
    return _cacheTimeout;
}

// A lifetime of zero or less counts as expired. With a date of 12:00:00 and a lifetime of 60
// seconds the copy is valid until just before 12:01:00, and at 12:01:00 it is stale.
bool DownloadRequest::_pIsCacheInDate() {
    const platform::TimeSpan lifetime = _pCacheTimeout();
    const platform::TickDateTime date = _pDownloadDate();
    if (lifetime.ticks <= 0) return false;
    return platform::DeviceNow() < date + lifetime;
}

// Builds a text form such as url?a=1&b=2. Transfers do not use it: StartRemoteTransfer() posts the
// form fields in the body.
std::string DownloadRequest::_pRequestURLWithFormData() const {
    if (formData.empty()) return _requestURL;
    std::string url = _requestURL + "?";
    for (std::size_t i = 0; i < formData.size(); ++i) {
        if (i > 0) url += "&";
        url += formData[i].key + "=" + formData[i].value;
    }
    return url;
}

// Looks at the disk on each call, so a file written or removed between two attempts changes the
// source that is chosen.
bool DownloadRequest::hasLocalFile() const {
    return IsRegularFile(localFilePath);
}
bool DownloadRequest::hasLocalHeaderFile() const {
    return IsRegularFile(_persistantHeaderInfoFilePath);
}
// The streaming copy sits inside the package, so the jar URL is first mapped to a real file.
// Without such a mapping the answer is false.
bool DownloadRequest::hasLocalStreamingFile() const {
    const auto path = platform::AppPaths::LocalFileForUrl("jar:" + AddLocalFileUrlScheme(streamingFilePath));
    return path && IsRegularFile(path->string());
}
bool DownloadRequest::hasLocalStreamingHeaderFile() const {
    const auto path =
        platform::AppPaths::LocalFileForUrl("jar:" + AddLocalFileUrlScheme(_streamingHeaderInfoFilePath));
    return path && IsRegularFile(path->string());
}

// The first entry with the key wins when a key occurs more than once.
std::string DownloadRequest::FindFormData(const std::string& key, const std::string& defaultValue) const {
    for (const FormDataEntry& entry : formData)
        if (entry.key == key) return entry.value;
    return defaultValue;
}

// ---- Result subscriptions ---------------------------------------------------------------------

void DownloadRequest::Add_pOnResult(DOnResult action) {
    // One handler joins both events, so the action runs whichever way the request ends. The action
    // is kept with its handler because callers remove by action while the events remove by
    // handler.
    if (!action) return;
    DOnRequest handler = [action](DownloadRequest& request) { action(request); };
    onSuccessCallBack.Add(handler);
    onFailCallback.Add(handler);
    _resultSubscriptions.emplace_back(std::move(action), std::move(handler));
}

void DownloadRequest::Remove_pOnResult(const DOnResult& action) {
    // The backward search drops the newest subscription when the same action was added more than
    // once, and just that one.
    for (auto it = _resultSubscriptions.rbegin(); it != _resultSubscriptions.rend(); ++it) {
        if (!(it->first == action)) continue;
        onSuccessCallBack.Remove(it->second);
        onFailCallback.Remove(it->second);
        // A reverse iterator points one element past its base, so std::next(it).base() is the
        // forward iterator to the entry just found.
        _resultSubscriptions.erase(std::next(it).base());
        return;
    }
}

// ---- Transport building -----------------------------------------------------------------------

std::unique_ptr<platform::WebRequest> DownloadRequest::CreateEngineWebRequest(
    const std::string& url, const std::vector<FormDataEntry>* form,
    const std::optional<std::string>& postData, const std::string& postDataContentType) {
    // Form fields take precedence over post data, and with neither the request is a GET. A
    // non-null pointer to an empty list still posts, which is why the remote path passes null for
    // an empty form.
    if (form != nullptr) {
        platform::HeaderList fields;
        for (const FormDataEntry& entry : *form)
            fields.emplace_back(entry.key, entry.value);
        return platform::WebRequest::PostForm(url, fields);
    }
    if (!postData) return platform::WebRequest::Get(url);
    return platform::WebRequest::Post(url, *postData, postDataContentType);
}

void DownloadRequest::SendEngineWebRequest(platform::WebRequest& request, EDownloadAssetType assetType,
                                           bool doCache,
                                           const std::vector<std::pair<std::string, std::string>>* headers) {
    // Headers and receiver have to be in place before Send().
    if (headers != nullptr)
        for (const auto& [name, value] : *headers)
            request.SetRequestHeader(name, value);
    // A bundle receiver is used only without caching, because WriteCache() needs the raw bytes.
    // With caching on, the bytes go to a buffer and AdvanceTransfer() loads the bundle from
    // memory.
    if (assetType == EDownloadAssetType::ASSET_BUNDLE && !doCache)
        request.SetReceiver(std::make_unique<platform::BundleReceiver>(request.url()));
    else if (assetType == EDownloadAssetType::TEXTURE)
        request.SetReceiver(std::make_unique<platform::TextureReceiver>());
    else
        request.SetReceiver(std::make_unique<platform::BufferReceiver>());
    request.Send();
}

std::unique_ptr<platform::WebRequest> DownloadRequest::CreateAndSendEngineWebRequest(
    const std::string& url, EDownloadAssetType assetType, bool doCache,
    const std::vector<FormDataEntry>* form, const std::optional<std::string>& postData,
    const std::string& postDataContentType, const std::vector<std::pair<std::string, std::string>>* headers) {
    auto request = CreateEngineWebRequest(url, form, postData, postDataContentType);
    SendEngineWebRequest(*request, assetType, doCache, headers);
    return request;
}

// ---- Choosing the source ----------------------------------------------------------------------

void DownloadRequest::download() {
    // The first pass goes through preprocessing, which sets the flag and calls download() again;
    // the second pass picks the source.
    if (!_hasPreprocessed) {
        preProcessRequest();
        return;
    }
    // Each source starts with a fresh count, so retries spent on the streaming copy do not reduce
    // those for the network.
    numAttempts = 0;
    Log("Starting download...");
    // The persistent copy comes first, then the streaming assets, then the network.
    if (hasLocalFile() && doLocalDownload) {
        Log("Downloading local file.");
        StartLocalTransfer();
        return;
    }
    // Reached without a usable persistent copy. The network is next once the streaming assets have
    // been tried or when local sources are switched off.
    if (hasTriedStreamingAssets || !doLocalDownload) {
        if (!doRemoteDownload) {
            // No remote transfer was permitted, so the failure is not left marked as a remote one.
            if (_downloadLocation == DownloadLocation::REMOTE)
                _downloadLocation = DownloadLocation::LOCAL_PERSISTANT;
            Log("Unable to download local file.");
            // Pollers (the scene loader) read the status: a request that found nothing it may
            // use has failed, whatever an earlier stale copy's transfer left there.
            _currentStatus = DownloadStatus::FAILED;
            FailStep();
            return;
        }
        if (doLocalDownload) {
            Log("File locations [" + localFilePath + "] and [" + streamingFilePath +
                "] were checked for existing asset and none were found.");
            Log("No local copy of asset [" + requestName + "] exists. Starting download from [" +
                _requestURL + "]");
        } else {
            Log("Forcing new download from [" + _requestURL + "]");
        }
        StartRemoteTransfer();
        return;
    }
    // The packaged copy is requested without checking that it exists. If it is absent the transfer
    // fails, and after the retries FailStep() sets hasTriedStreamingAssets and comes back to
    // download().
    Log("Downloading local file from streaming assets");
    StartLocalTransfer();
}

// The flag has to be set before the call; otherwise download() and this method would call each
// other without end.
void DownloadRequest::preProcessRequest() {
    _hasPreprocessed = true;
    download();
}

void DownloadRequest::onPreProcessComplete() {
    _hasPreprocessed = true;
    download();
}

// Runs with the status already SUCCEEDED, which WorkOutDateAndLifetime() requires. The request
// does not finish until SuccessStep() has been called.
void DownloadRequest::postProcessResponse() {
    SuccessStep();
}

void DownloadRequest::onPostProcessComplete() {
    SuccessStep();
}

void DownloadRequest::StartLocalTransfer() {
    _currentStatus = DownloadStatus::DOWNLOADING;
    _lastBytes = 0;
    _timeoutTimer = 0;
    // Tested anew for each attempt, so a retry can move between the streaming and the persistent
    // copy if the file has appeared or gone.
    const bool persistent = hasLocalFile();
    _downloadLocation = persistent ? DownloadLocation::LOCAL_PERSISTANT : DownloadLocation::LOCAL_STREAMING;
    EnsureUpdateObject();
    std::string url = AddLocalFileUrlScheme(persistent ? localFilePath : streamingFilePath);
    if (!persistent) url = "jar:" + url;
    Log("Downloading from Local file path [" + url + "]");
    _downloadLibraryUsed = _downloadLibrary;
    // Releases the previous transfer before the next one is sent; assignment alone would keep both
    // alive until the new one had started.
    _engineWebRequest.reset();
    _engineWebRequest = CreateAndSendEngineWebRequest(url, _assetTypeExpected, doCacheDownload, nullptr,
                                                      std::nullopt, std::string(), nullptr);
}

// Resets the stall timer and progress as well as the status, since StallCheck() would otherwise go
// on counting from the previous transfer.
void DownloadRequest::StartRemoteTransfer() {
    _lastBytes = 0;
    _timeoutTimer = 0;
    _currentStatus = DownloadStatus::DOWNLOADING;
    _downloadLocation = DownloadLocation::REMOTE;
    EnsureUpdateObject();
    _downloadLibraryUsed = _downloadLibrary;
    _engineWebRequest.reset();
    // Post data is passed only when the form is empty, and the JSON content type applies only to
    // that post data. formHeaders go with remote requests, not with local reads.
    _engineWebRequest = CreateAndSendEngineWebRequest(
        _requestURL, _assetTypeExpected, doCacheDownload, formData.empty() ? nullptr : &formData,
        formData.empty() ? _postData : std::nullopt, "application/json", &formHeaders);
    Log("Request sent [" + _requestURL + "]");
}

// ---- The driver object ------------------------------------------------------------------------

void DownloadRequest::EnsureUpdateObject() {
    // A retry or a change of source reuses the object and only renames it, so at most one object
    // drives this request.
    const std::string name = "Download [" + fileName + "]";
    if (platform::SceneObject* existing = _updateObject.get()) {
        existing->name(name);
        return;
    }
    platform::SceneObject& object = platform::SceneObject::Create(name);
    auto& forwarder = object.AddComponent<UpdateForwarder>();
    // Each driver object gets its own flag. Destruction takes effect later, and a flag shared with
    // the next object would let the old one go on driving this request.
    _driverActive = std::make_shared<bool>(true);
    forwarder.OnUpdateFunction = [this, active = _driverActive] {
        if (*active) UpdateDownload();
    };
    _updateObject = platform::Ref<platform::SceneObject>(&object);
}

void DownloadRequest::DestroyUpdateObject() {
    // The object goes at the end of the frame; until then it must not call into this request.
    if (_driverActive) *_driverActive = false;
    _driverActive.reset();
    // The reference may already be empty, for instance when no transfer was started.
    if (platform::SceneObject* object = _updateObject.get()) platform::Destroy(*object);
    _updateObject.Reset();
}

// ---- Per-frame step ---------------------------------------------------------------------------

void DownloadRequest::UpdateDownload() {
    if (doVerboseDebug)
        Log(std::string("Updating [") + ::ToString(_downloadLocation) + "] download using [" +
            ::ToString(_downloadLibraryUsed) + "]. Current status [" + ::ToString(_currentStatus) + "]");
    // Both steps may call back, and a callback may destroy this request.
    const std::shared_ptr<bool> alive = _alive;
    // The header-info read goes first. It normally runs with the status at SUCCEEDED, so the check
    // below then skips the transfer and the progress event. If the finished read finds a stale
    // copy and starts a new transfer, that one is advanced in the same frame.
    AdvanceHeaderInfoRead();
    if (!*alive || _currentStatus != DownloadStatus::DOWNLOADING) return;
    AdvanceTransfer();
    if (!*alive) return;
    _onUpdateDownload.Raise();
}

// Measures the time without progress, not the total duration: a change in progress sets the timer
// back to zero. Unscaled time keeps it running while the game time is paused.
bool DownloadRequest::StallCheck(const platform::WebRequest& transfer) {
    // Progress is compared in whole steps of 0.001 percent: 0.25 becomes 25000 and is logged as 25
    // percent. The clamp comes before the cast because casting an out-of-range double to int is
    // undefined.
    const double scaled = std::floor(static_cast<double>(transfer.downloadProgress()) * 100000.0);
    const int progress = static_cast<int>(std::clamp(scaled, 0.0, 100000.0));
    if (progress == _lastBytes) {
        _timeoutTimer += platform::Time::unscaledDeltaTime();
        if (doVerboseDebug)
            Log("Updating timeout [" + platform::ToText(std::floor(_timeoutTimer * 10.0f) / 10.0f) + "/" +
                platform::ToText(_requestTimeout) + "]");
    } else {
        _timeoutTimer = 0;
        if (doVerboseDebug)
            Log("Updating progress [" + platform::ToText(static_cast<float>(progress) / 1000.0f) + "%]");
    }
    _lastBytes = progress;
    // The comparison is strict, so a timeout of 10 needs more than 10 stalled seconds, and a
    // timeout of 0 expires on the first stalled frame that takes any time. A negative value waits
    // without limit.
    return _requestTimeout >= 0 && _timeoutTimer > _requestTimeout;
}

// Ends or continues the running transfer. RetryPath(), FailStep() and postProcessResponse() can
// replace the transfer or, through a callback, destroy this request, so each branch returns
// straight after them and must not touch the transfer reference again.
void DownloadRequest::AdvanceTransfer() {
    if (!_engineWebRequest) {
        if (_currentStatus == DownloadStatus::DOWNLOADING) {
            _currentStatus = DownloadStatus::FAILED;
            Log("Download became null.");
            FailStep();
        } else {
            _currentStatus = DownloadStatus::NOT_DOWNLOADING;
        }
        return;
    }
    platform::WebRequest& transfer = *_engineWebRequest;
    const bool timedOut = StallCheck(transfer);
    const bool done = transfer.isDone();
    const std::optional<std::string> error = transfer.error();
    if (!timedOut && !done && !error) return;

    if (done && !error && !timedOut) {
        platform::DownloadReceiver* receiver = transfer.receiver();
        // The receiver may need longer than the transport to finish its result. The wait lasts
        // until a later frame and is still bounded by the stall check above.
        if (receiver != nullptr && !receiver->isDone()) return;
        _hasBeenDownloaded = true;
        Log("Download complete. Response code [" + std::to_string(transfer.responseCode()) + "]");
        // Stored before the success step, which reads the date and the cache lifetime from these
        // headers.
        StoreResponseHeaders();
        auto* bundleReceiver = dynamic_cast<platform::BundleReceiver*>(receiver);
        // A bundle receiver already holds the bundle; any other receiver holds raw bytes, from
        // which the bundle is loaded.
        if (_assetTypeExpected == EDownloadAssetType::ASSET_BUNDLE) {
            if (bundleReceiver != nullptr)
                _assetBundleFromEngineWebRequest = bundleReceiver->bundle();
            else if (receiver != nullptr)
                _assetBundleFromEngineWebRequest =
                    platform::AssetBundle::LoadFromMemory(receiver->data(), _requestURL);
        }
        // A partial body or a placeholder image is refused before it can reach the cache.
        if (transfer.responseCode() == 206) {
            RetryPath("Download had response code 206 ( partial content )");
            return;
        }
        if (doFail8x8Textures && IsResponse8x8Texture()) {
            RetryPath("Download had 8x8 pixel texture. Assuming failed/corrupt download.");
            return;
        }
        // A bundle receiver is used only when caching is off, so there is no body to write. A
        // failed disk write is not retried: the status becomes ERROR, and if the body could not be
        // written the header info is not attempted.
        if ((bundleReceiver == nullptr && !WriteCache()) || !WriteHeaderInfo()) {
            _hasEncounteredFatalError = true;
            _currentStatus = DownloadStatus::ERROR;
            FailStep();
            return;
        }
        _currentStatus = DownloadStatus::SUCCEEDED;
        postProcessResponse();
        return;
    }
    // A timeout takes precedence over a transport error seen in the same frame.
    if (timedOut)
        RetryPath("Timed out after [" + platform::ToText(_requestTimeout) + "] seconds.");
    else
        RetryPath("Error [" + error.value_or(std::string()) + "]");
}

// Gives false for other asset types, since they have no texture receiver.
bool DownloadRequest::IsResponse8x8Texture() const {
    const auto texture = _pResponseTexture();
    return texture && texture->width() == 8 && texture->height() == 8;
}

// maxAttempts counts the retries, not the transfers. With a value of 2 the counter passes 0 and 1
// and the third failure is final, which makes three transfers for that source.
void DownloadRequest::RetryPath(const std::string& message) {
    Log(message);
    if (numAttempts < maxAttempts) {
        Retry();
    } else {
        _currentStatus = DownloadStatus::FAILED;
        FailStep();
    }
}

// Repeats the same kind of source. Moving on to another one is left to SuccessStep() and
// FailStep().
void DownloadRequest::Retry() {
    Log("Retrying download...");
    ++numAttempts;
    if (_downloadLocation == DownloadLocation::REMOTE)
        StartRemoteTransfer();
    else
        StartLocalTransfer();
}

// Lets the owner reject content that arrived without a transfer error. It draws on the same retry
// count as failed transfers, and the new transfer creates a driver object again if the success
// step has removed it.
void DownloadRequest::FailedExternalVarification() {
    Log("Download has failed external verification.");
    if (numAttempts < maxAttempts) {
        Retry();
    } else {
        _currentStatus = DownloadStatus::FAILED;
        FailStep();
    }
}

// Replaces the headers of an earlier transfer. When a name occurs twice the first value is kept.
void DownloadRequest::StoreResponseHeaders() {
    _responseHeaders.clear();
    if (!_engineWebRequest) return;
    for (const auto& [key, value] : _engineWebRequest->responseHeaders())
        if (FindHeader(key) == nullptr) _responseHeaders.emplace_back(key, value);
}

// Matches the exact spelling, case included. The pointer refers into _responseHeaders and is valid
// only until that list changes.
const std::string* DownloadRequest::FindHeader(const std::string& key) const {
    for (const auto& entry : _responseHeaders)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

// ---- Cache writing ----------------------------------------------------------------------------

bool DownloadRequest::EnsureDataDirectory() {
    std::error_code ec;
    // A folder that already exists is used with the permissions it has; only a newly created one
    // is restricted below.
    if (std::filesystem::is_directory(_dataPath, ec)) return true;
    Log("Directory [" + _dataPath + "] did not exist, attempting to Create.");
    std::filesystem::create_directories(_dataPath, ec);
    if (!ec) {
        // Cached responses are the user's own: nobody else may list or read them.
        std::filesystem::permissions(_dataPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    // One error code covers both steps, so failing to restrict the new folder is reported like
    // failing to create it.
    if (ec) {
        platform::Log::Error("Failed to Create directory, EXEPTION: " + ec.message() + " [" + _dataPath +
                             "]");
        return false;
    }
    return true;
}

// True means that nothing went wrong, which includes having nothing to write: local transfers and
// requests without caching return at once.
bool DownloadRequest::WriteCache() {
    if (_downloadLocation != DownloadLocation::REMOTE || !doCacheDownload) return true;
    Log("Download complete. Writing download to file [" + localFilePath + "]");
    if (!EnsureDataDirectory()) return false;
    const platform::DownloadReceiver* receiver = _engineWebRequest ? _engineWebRequest->receiver() : nullptr;
    std::string error;
    if (!WriteWholeFile(localFilePath, receiver != nullptr ? receiver->data() : std::string(), error)) {
        platform::Log::Error("Failed to write download [" + requestName + "] to file! Error [" + error + "]");
        return false;
    }
    return true;
}

// Writes one quoted name and value per line inside braces, the form ParseHeaderInfo() reads back.
// Headers refused by IsStorableHeader() are left out of the file but stay in _responseHeaders.
std::string DownloadRequest::HeaderInfoText(const std::vector<std::pair<std::string, std::string>>& headers) {
    std::string text = "{";
    for (const auto& [key, value] : headers) {
        if (!IsStorableHeader(key, value)) continue;
        text += NEW_LINE;
        text += TAB;
        text += QUOTE + key + QUOTE + ":" + QUOTE + value + QUOTE + ",";
    }
    // Takes off the comma behind the last entry.
    text.pop_back();
    text += NEW_LINE;
    text += "}";
    return text;
}

// Has its own switch, so header info can be saved without the body and the reverse. As in
// WriteCache(), true includes having nothing to write.
bool DownloadRequest::WriteHeaderInfo() {
    if (_downloadLocation != DownloadLocation::REMOTE || !doCacheHeaderInfo) return true;
    if (!EnsureDataDirectory()) return false;
    std::string error;
    if (!WriteWholeFile(_persistantHeaderInfoFilePath, HeaderInfoText(_responseHeaders), error)) {
        platform::Log::Error("Failed to write header info to file! Error [" + error + "]");
        return false;
    }
    Log("Header info save location [" + _persistantHeaderInfoFilePath + "]");
    return true;
}

// ---- Reading a header-info file ---------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> DownloadRequest::ParseHeaderInfo(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> quoted;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find(QUOTE, at);
        if (open == std::string::npos) break;
        const std::size_t close = text.find(QUOTE, open + 1);
        // A quote without a partner ends the scan, so a truncated file still yields the entries
        // before the break.
        if (close == std::string::npos) break;
        quoted.push_back(text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    // A name left over without a value is dropped, and the first of two equal names wins.
    for (std::size_t i = 0; i + 1 < quoted.size(); i += 2) {
        const bool known =
            std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == quoted[i]; });
        if (!known) pairs.emplace_back(quoted[i], quoted[i + 1]);
    }
    return pairs;
}

// Each way this read can end, failure and timeout included, leads back to SuccessStep(), because
// the asset itself has already arrived and the header info only adds to it.
void DownloadRequest::AdvanceHeaderInfoRead() {
    if (!_localHeaderInfoDownload_EngineWebRequest) return;
    platform::WebRequest& read = *_localHeaderInfoDownload_EngineWebRequest;
    if (const auto error = read.error()) {
        Log("local header file download failed. Error [" + *error + "]");
    } else if (!read.isDone()) {
        // The stall timer and progress are shared with the main transfer, which is over by now;
        // SuccessStep() resets both before starting this read.
        if (!StallCheck(read)) return;
        Log("local header file download failed. Timed out.");
    } else {
        const std::string text = read.receiver() != nullptr ? read.receiver()->text() : std::string();
        if (text.empty()) {
            Log("local header file download succeeded but was empty!");
        } else {
            std::string cleaned;
            for (char c : text)
                if (c != RETURN && c != NEW_L && c != TAB && c != '{' && c != '}') cleaned += c;
            Log("Local header file downloaded. [" + cleaned + "]");
            // Headers that came with the transfer itself take precedence over stored ones of the
            // same name.
            for (auto& [key, value] : ParseHeaderInfo(cleaned))
                if (FindHeader(key) == nullptr) _responseHeaders.emplace_back(key, value);
        }
    }
    // Released before SuccessStep(), because a read still held would be advanced again on the next
    // update. SuccessStep() does not start a second one, as _hasCheckedForLocalHeaderInfo is
    // already set.
    ReleaseHeaderInfoRead();
    DestroyUpdateObject();
    SuccessStep();
}

void DownloadRequest::ReleaseHeaderInfoRead() {
    _localHeaderInfoDownload_EngineWebRequest.reset();
}

// ---- Date and cache lifetime ------------------------------------------------------------------

platform::TimeSpan DownloadRequest::CacheLifetime(const std::string& cacheControl) {
    std::optional<platform::TimeSpan> lifetime;
    for (const std::string& directive : Split(cacheControl, ',')) {
        if (directive.find(MAX_AGE_KEY) != std::string::npos) {
            const std::vector<std::string> pieces = Split(directive, '=');
            // A directive without exactly one "=" is skipped and leaves an earlier result in
            // place.
            if (pieces.size() != 2) continue;
            std::int64_t seconds = platform::ParseInt64(Trim(pieces[1])).value_or(0);
            // Zero, which also stands for a number that cannot be read, becomes minus one, the
            // same expired value that no-cache gives.
            if (seconds == 0) seconds = -1;
            // The clamp keeps the multiplication within 64 bits: at 10,000,000 ticks per second,
            // 922,337,203,685 seconds come to just under the limit of about 9.22 * 10^18.
            lifetime = platform::TimeSpan::FromTicks(
                std::clamp<std::int64_t>(seconds, -922'337'203'685, 922'337'203'685) *
                platform::TimeSpan::TicksPerSecond);
        } else if (directive.find("no-cache") != std::string::npos ||
                   directive.find("no-store") != std::string::npos) {
            lifetime = platform::TimeSpan::FromSeconds(-1);
        }
    }
    return lifetime.value_or(platform::TimeSpan::FromSeconds(-1));
}

void DownloadRequest::WorkOutDateAndLifetime() {
    // Returns without setting the two flags, so the getters try again after success.
    if (_currentStatus != DownloadStatus::SUCCEEDED) return;
    if (const std::string* date = FindHeader(DATE_KEY)) {
        // HTTP dates are in GMT and are converted to local time. A date that cannot be parsed
        // becomes the earliest possible one, so a copy with any ordinary lifetime counts as
        // expired.
        const auto parsed = platform::ParseHttpDate(*date);
        _downloadTime = parsed ? parsed->ToLocalTime() : platform::TickDateTime::MinValue();
    } else {
        _downloadTime = platform::DeviceNow();
        // A local copy without its date ages from when it was written, not from now.
        if (_downloadLocation != DownloadLocation::REMOTE) {
            std::string path = localFilePath;
            if (_downloadLocation == DownloadLocation::LOCAL_STREAMING) {
                const auto file =
                    platform::AppPaths::LocalFileForUrl("jar:" + AddLocalFileUrlScheme(streamingFilePath));
                // An empty path makes the time lookup below fail, and the current time set above
                // then stays.
                path = file ? file->string() : std::string();
            }
            std::error_code ec;
            const auto written = std::filesystem::last_write_time(path, ec);
            if (!ec)
                _downloadTime =
                    platform::TickDateTime::FromSystemClock(std::chrono::file_clock::to_sys(written))
                        .ToLocalTime();
        }
    }
    _hasDLDateBeenSet = true;

    if (const std::string* cacheControl = FindHeader(CACHE_CONTROL_KEY)) {
        _cacheTimeout = CacheLifetime(*cacheControl);
    } else {
        // Without Cache-Control there is nothing to age the copy by. A zero lifetime alone would
        // count as expired, so the timeout check is switched off and SuccessStep() accepts the
        // copy.
        _cacheTimeout = platform::TimeSpan{};
        doUseCacheTimeout = false;
    }
    _hasCacheTimeoutBeenSet = true;
}

// ---- Success and failure ----------------------------------------------------------------------

void DownloadRequest::ClearRestartFlags() {
    // Makes the next download() preprocess again and work out the date and lifetime anew.
    // hasTriedStreamingAssets is left out because each caller needs a different value there.
    _hasBeenDownloaded = false;
    _hasEncounteredFatalError = false;
    _hasPreprocessed = false;
    _hasDLDateBeenSet = false;
    _hasCacheTimeoutBeenSet = false;
}

// Runs up to twice for a local copy: first to start the header-info read, then, called by
// AdvanceHeaderInfoRead(), to judge the age of the copy with those headers. A copy that has
// expired leads to another download() instead of the success callbacks.
void DownloadRequest::SuccessStep() {
    const bool local = _downloadLocation != DownloadLocation::REMOTE;
    if (doLocalHeaderInfo && !_hasCheckedForLocalHeaderInfo && local) {
        // Set before the read starts, so the second pass goes on to the age check instead of
        // reading again.
        _hasCheckedForLocalHeaderInfo = true;
        std::string url = AddLocalFileUrlScheme(_downloadLocation == DownloadLocation::LOCAL_PERSISTANT
                                                    ? _persistantHeaderInfoFilePath
                                                    : _streamingHeaderInfoFilePath);
        if (_downloadLocation == DownloadLocation::LOCAL_STREAMING) url = "jar:" + url;
        Log("Fetching local header info from [" + url + "]");
        _lastBytes = 0;
        _timeoutTimer = 0;
        EnsureUpdateObject();
        _localHeaderInfoDownload_EngineWebRequest = CreateAndSendEngineWebRequest(
            url, EDownloadAssetType::NONE, false, nullptr, std::nullopt, std::string(), nullptr);
        return;
    }
    // Must precede the age checks, because it can switch doUseCacheTimeout off.
    WorkOutDateAndLifetime();
    if (_downloadLocation == DownloadLocation::LOCAL_STREAMING && doUseCacheTimeout && !_pIsCacheInDate()) {
        Log("Streaming assets copy was out of date. Checking persistant location");
        DestroyUpdateObject();
        ClearRestartFlags();
        // Makes download() pass over the packaged copy: it uses a persistent file if one exists
        // and otherwise turns to the network.
        hasTriedStreamingAssets = true;
        download();
        return;
    }
    if (_downloadLocation == DownloadLocation::LOCAL_PERSISTANT && doUseCacheTimeout && !_pIsCacheInDate()) {
        Log("Locally cached copy was out of date. Downloading remotely");
        DestroyUpdateObject();
        hasTriedStreamingAssets = false;
        ClearRestartFlags();
        // Forces the network, since the stale file is still on disk and download() would choose it
        // again. If remote downloads are not allowed, the request ends as FAILED.
        doLocalDownload = false;
        doLocalHeaderInfo = false;
        download();
        return;
    }
    // The driver goes before the callbacks, because a callback may start a new download that needs
    // its own driver, or destroy this request. For the same reason nothing follows the raise.
    DestroyUpdateObject();
    onSuccessCallBack.Raise(*this);
}

// A failure on the packaged copy is not final: the flag sends download() on to the next source,
// and since it is then set, this branch cannot repeat in the same run.
void DownloadRequest::FailStep() {
    if (_downloadLocation == DownloadLocation::LOCAL_STREAMING && !hasTriedStreamingAssets) {
        hasTriedStreamingAssets = true;
        download();
        return;
    }
    Log("Request failed [" + _pErrorString().value_or(std::string()) + "]");
    // As on success, the driver is removed first and the callbacks come last.
    DestroyUpdateObject();
    onFailCallback.Raise(*this);
}

// Prepares the object for another run. The option switches and the results of the last transfer
// stay as they are.
void DownloadRequest::ClearDownload() {
    DestroyUpdateObject();
    hasTriedStreamingAssets = false;
    ClearRestartFlags();
    // A reused request looks for the header info of its next local copy again.
    _hasCheckedForLocalHeaderInfo = false;
}

// Tries the persistent copy, then the packaged one, and fails without using the network. The
// caching switches are off because only remote transfers are written to disk.
DownloadRequest_LocalOnly::DownloadRequest_LocalOnly() {
    doRemoteDownload = false;
    doLocalDownload = true;
    doLocalHeaderInfo = true;
    doCacheDownload = false;
    doCacheHeaderInfo = false;
}

// Goes straight to the network and neither reads nor writes the cache. With caching off, asset
// bundles are received through the bundle receiver.
DownloadRequest_RemoteOnly::DownloadRequest_RemoteOnly() {
    doRemoteDownload = true;
    doLocalDownload = false;
    doLocalHeaderInfo = false;
    doCacheDownload = false;
    doCacheHeaderInfo = false;
}

// Downloads even when a local copy exists and then replaces that copy and its header info, so
// requests that allow local files find the new version.
DownloadRequest_RemoteWCaching::DownloadRequest_RemoteWCaching() {
    doRemoteDownload = true;
    doLocalDownload = false;
    doLocalHeaderInfo = false;
    doCacheDownload = true;
    doCacheHeaderInfo = true;
}
