/*
 * Runs web requests without blocking the frame. Send() checks and configures a Transfer, then
 * queues it on the one shared Transport, in a list for curl transfers or one for local files. A
 * pump reads the queued files whole and lets curl advance the rest, which calls OnHeader and
 * OnBody; Finish then records the outcome and completes the receiver. Queries trigger that pump,
 * so their answers are current for the frame. The Transport holds plain pointers, the WebRequest
 * owns the Transfer, and no lock guards the shared lists, so calls belong on one thread.
 */
#include "platform/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/scene/Time.h"
#include "platform/web/AppPaths.h"
#include "platform/web/UrlText.h"

namespace platform {

// State of one request, kept at a fixed heap address because curl and the Transport hold pointers
// to it and to its buffers.
struct WebRequest::Transfer {
    std::string method;
    std::string url;
    HeaderList requestHeaders;
    std::string body;
    std::string contentType;
    // Kept apart from the body, which may be empty: this flag is what makes Send() set up a POST.
    bool hasBody = false;
    std::unique_ptr<DownloadReceiver> receiver;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool local = false;
    bool sent = false;
    bool done = false;
    std::uint64_t bytes = 0;
    long responseCode = 0;
    std::string statusLine;
    HeaderList responseHeaders;
    std::optional<std::string> error;

    ~Transfer();
    void Finish(std::optional<std::string> failure);
};

namespace {

// A length-less body's progress approaches 1 as bytes arrive; at this many bytes it reads 0.5.
constexpr double kUnknownLengthHalfway = 1024.0 * 1024.0;

class Transport {
  public:
    static Transport& Get() {
        // Never destroyed: requests held in statics may still be released at exit.
        static Transport* transport = new Transport();
        return *transport;
    }

    // Nothing is read or sent here, so a local file reaches its receiver in a later pump, not
    // inside Send().
    void Start(WebRequest::Transfer& transfer) {
        if (transfer.local) {
            pendingLocal_.push_back(&transfer);
            return;
        }
        curl_multi_add_handle(multi_, transfer.easy);
        active_.push_back(&transfer);
    }

    // Does nothing for a transfer in neither list, so it can be called again after the transfer
    // has ended.
    void Forget(WebRequest::Transfer& transfer) {
        pendingLocal_.erase(std::remove(pendingLocal_.begin(), pendingLocal_.end(), &transfer),
                            pendingLocal_.end());
        auto it = std::find(active_.begin(), active_.end(), &transfer);
        if (it != active_.end()) {
            curl_multi_remove_handle(multi_, transfer.easy);
            active_.erase(it);
        }
    }

    void PumpForFrame() {
        const std::int64_t frame = Time::frameCount();
        // The flag is needed because lastPumpFrame_ starts at 0, and a first query in frame 0
        // would otherwise look already pumped.
        if (pumpedOnce_ && frame == lastPumpFrame_) return;
        pumpedOnce_ = true;
        lastPumpFrame_ = frame;
        Pump();
    }

    void Pump() {
        finishedSincePump_ = false;
        std::vector<WebRequest::Transfer*> locals;
        // Swapped out first, so a local request sent by a receiver during these reads joins the
        // emptied list and waits for the next pump instead of disturbing the loop.
        locals.swap(pendingLocal_);
        for (WebRequest::Transfer* transfer : locals)
            ReadLocal(*transfer);

        if (active_.empty()) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* privateData = nullptr;
            // Send() stored the Transfer's address in the handle; this gets it back.
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
            auto* transfer = static_cast<WebRequest::Transfer*>(privateData);
            // Copied before Forget(), since removing the handle from the multi handle invalidates
            // the message.
            const CURLcode result = message->data.result;
            Forget(*transfer);
            finishedSincePump_ = true;
            if (result != CURLE_OK) {
                // The buffer holds curl's detailed text when there is one; the generic text for
                // the code is the fallback.
                const std::string text =
                    transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : curl_easy_strerror(result);
                transfer->Finish(text);
                continue;
            }
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &transfer->responseCode);
            // For curl a 404 is a completed transfer, so the error is made here, with text such as
            // "HTTP/1.1 404 Not Found". The receiver has already been given the response body by
            // then.
            if (transfer->responseCode >= 400) {
                transfer->Finish(!transfer->statusLine.empty()
                                     ? transfer->statusLine
                                     : "HTTP error " + std::to_string(transfer->responseCode));
                continue;
            }
            transfer->Finish(std::nullopt);
        }
    }

    std::size_t activeCount() const { return active_.size() + pendingLocal_.size(); }

    void WaitForActivity(double maxSeconds) {
        // A transfer that just ended is news the next frame will act on (start the next one).
        const bool justFinished = finishedSincePump_;
        finishedSincePump_ = false;
        // Queued local files need a pump, and curl would not wake for them. The negated comparison
        // also turns away NaN.
        if (justFinished || active_.empty() || !pendingLocal_.empty() || !(maxSeconds > 0)) return;
        // At most one second per wait: 0.25 gives 250 ms, 5.0 gives 1000 ms. The cap also keeps
        // the conversion within int.
        const int milliseconds = static_cast<int>(std::min(maxSeconds, 1.0) * 1000.0);
        curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr);
    }

  private:
    Transport() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }

    static void ReadLocal(WebRequest::Transfer& transfer) {
        const auto path = AppPaths::LocalFileForUrl(transfer.url);
        if (!path) {
            transfer.Finish("Cannot read [" + transfer.url + "]: not a local file URL");
            return;
        }
        // With an error code the check returns false instead of throwing when the path cannot be
        // examined.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*path, ec)) {
            transfer.Finish("Cannot read file [" + path->string() + "]: no such file");
            return;
        }
        std::ifstream in(*path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        // A file that failed to open has its fail bit set without end-of-file and ends here. An
        // empty file passes and finishes with 0 bytes.
        if (!in.good() && !in.eof()) {
            transfer.Finish("Cannot read file [" + path->string() + "]");
            return;
        }
        const std::string bytes = content.str();
        transfer.receiver->Receive(bytes.data(), bytes.size());
        transfer.bytes = bytes.size();
        transfer.Finish(std::nullopt);
    }

    CURLM* multi_ = nullptr;
    std::vector<WebRequest::Transfer*> active_;
    std::vector<WebRequest::Transfer*> pendingLocal_;
    std::int64_t lastPumpFrame_ = 0;
    bool pumpedOnce_ = false;
    // Set when a curl transfer ends during a pump, cleared by the next pump or wait, so one ending
    // skips at most one wait.
    bool finishedSincePump_ = false;
};

bool IsLocalUrl(const std::string& url) {
    return url.rfind("file://", 0) == 0 || url.rfind("jar:", 0) == 0;
}

std::string Trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Any return value other than the length offered would make curl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebRequest::Transfer*>(user);
    const size_t length = size * count;
    transfer->receiver->Receive(data, length);
    transfer->bytes += length;
    return length;
}

// curl passes one complete header line per call, line ending included and without a closing NUL,
// hence the explicit length.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebRequest::Transfer*>(user);
    const size_t length = size * count;
    const std::string_view line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        // Each response of a redirect chain (and an interim 100) starts the table again.
        transfer->responseHeaders.clear();
        transfer->statusLine = Trim(line);
        return length;
    }
    const std::size_t colon = line.find(':');
    // Skips the blank line that ends the headers, and lines without a name.
    if (colon == std::string_view::npos || colon == 0) return length;
    // "Content-Type: text/html\r\n" is stored as "CONTENT-TYPE" with "text/html".
    std::string name(line.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const bool known = std::any_of(transfer->responseHeaders.begin(), transfer->responseHeaders.end(),
                                   [&](const auto& entry) { return entry.first == name; });
    // A second Set-Cookie line, for example, is dropped.
    if (!known) transfer->responseHeaders.emplace_back(std::move(name), Trim(line.substr(colon + 1)));
    return length;
}

}  // namespace

// The handle must leave the multi handle before its cleanup, and the header list is freed last
// because the handle refers to it. The receiver gets no Complete() call from here.
WebRequest::Transfer::~Transfer() {
    if (easy != nullptr) {
        Transport::Get().Forget(*this);
        curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headerList);
}

// The first ending wins. State is set before Complete(), so a receiver that asks about the request
// sees it done, with its error.
void WebRequest::Transfer::Finish(std::optional<std::string> failure) {
    if (done) return;
    done = true;
    error = std::move(failure);
    receiver->Complete();
}

// The arguments are moved into the members, so the transfer copies from those.
WebRequest::WebRequest(std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)), transfer_(std::make_unique<Transfer>()) {
    transfer_->method = method_;
    transfer_->url = url_;
}

// Defined here because destroying the unique_ptr needs the full Transfer type.
WebRequest::~WebRequest() = default;

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::unique_ptr<WebRequest> WebRequest::PostForm(std::string url, const HeaderList& fields) {
    std::unique_ptr<WebRequest> request(new WebRequest("POST", std::move(url)));
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        // Fields a = "1 2" and b = "" give "a=1%202&b=". The "=" is added even for empty fields,
        // so the separator test above holds after the first one.
        body += UrlEscape(key) + "=" + UrlEscape(value);
    }
    request->transfer_->body = std::move(body);
    request->transfer_->contentType = "application/x-www-form-urlencoded";
    request->transfer_->hasBody = true;
    return request;
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    std::unique_ptr<WebRequest> request(new WebRequest("POST", std::move(url)));
    request->transfer_->body = std::move(body);
    request->transfer_->contentType = std::move(contentType);
    request->transfer_->hasBody = true;
    return request;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (transfer_->sent) return;
    transfer_->requestHeaders.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetReceiver(std::unique_ptr<DownloadReceiver> receiver) {
    if (transfer_->sent) return;
    transfer_->receiver = std::move(receiver);
}

void WebRequest::Send() {
    Transfer& t = *transfer_;
    if (t.sent) return;
    // Set before the checks, so a refused URL also uses up the request.
    t.sent = true;
    // Must precede every Finish() call, which uses the receiver without a null test.
    if (!t.receiver) t.receiver = std::make_unique<BufferReceiver>();
    if (t.url.empty() || HasControlCharacters(t.url)) {
        t.Finish("Invalid URL");
        return;
    }
    if (IsLocalUrl(t.url)) {
        t.local = true;
        Transport::Get().Start(t);
        return;
    }
    Transport::Get();  // curl's global set-up comes first
    t.easy = curl_easy_init();
    if (t.easy == nullptr) {
        t.Finish("Cannot create a transfer");
        return;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 30L);
    if (t.hasBody) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain NUL bytes. curl does not copy the data, so the
        // body must stay unchanged until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
        // Without a content type curl would send the form default; an empty value drops it.
        t.headerList = curl_slist_append(t.headerList, t.contentType.empty()
                                                           ? "Content-Type:"
                                                           : ("Content-Type: " + t.contentType).c_str());
        // Drops the "Expect: 100-continue" header curl may add to a POST, and with it the wait for
        // an interim reply.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
    }
    for (const auto& [name, value] : t.requestHeaders) {
        // A line break in a value would begin another header line, and a colon in a name would
        // move the split. Such a header is skipped and the others are still sent.
        if (HasControlCharacters(name) || HasControlCharacters(value) || name.find(':') != std::string::npos)
            continue;
        t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    }
    if (t.headerList != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    Transport::Get().Start(t);
}

// Leaves the lists before finishing, so later pumps do not touch it. The receiver still gets its
// Complete() call.
void WebRequest::Abort() {
    Transfer& t = *transfer_;
    if (!t.sent || t.done) return;
    Transport::Get().Forget(t);
    t.Finish("Request aborted");
}

// An unsent or finished request does not pump, so polling only such requests moves no other
// transfer.
void WebRequest::PumpForFrame() const {
    if (transfer_->sent && !transfer_->done) Transport::Get().PumpForFrame();
}

bool WebRequest::isDone() const {
    PumpForFrame();
    return transfer_->done;
}

float WebRequest::downloadProgress() const {
    PumpForFrame();
    const Transfer& t = *transfer_;
    if (t.done) return 1.0f;
    if (!t.sent) return 0.0f;
    // Stays -1 for a local file, and curl also reports -1 for an unknown length. The test below
    // sends 0 to the estimate too, avoiding a division by zero.
    curl_off_t length = -1;
    if (t.easy != nullptr) curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    const double bytes = static_cast<double>(t.bytes);
    if (length > 0) return static_cast<float>(std::min(1.0, bytes / static_cast<double>(length)));
    // 3 MiB received gives 3 / (3 + 1) = 0.75; the value stays below 1 until done.
    return static_cast<float>(bytes / (bytes + kUnknownLengthHalfway));
}

std::uint64_t WebRequest::downloadedBytes() const {
    PumpForFrame();
    return transfer_->bytes;
}

std::optional<std::string> WebRequest::error() const {
    PumpForFrame();
    return transfer_->error;
}

// Filled in when curl ends the transfer without an error of its own, so it reads 0 while running
// and after a network failure.
long WebRequest::responseCode() const {
    PumpForFrame();
    return transfer_->responseCode;
}

// Refers to the live table, which a later pump may clear or extend while the transfer runs.
const HeaderList& WebRequest::responseHeaders() const {
    PumpForFrame();
    return transfer_->responseHeaders;
}

// Does not pump; null before Send() when no receiver was set.
DownloadReceiver* WebRequest::receiver() const {
    return transfer_->receiver.get();
}

// Skips the once-per-frame guard and does not mark the frame, so a query in the same frame may
// pump again.
void WebRequest::Pump() {
    Transport::Get().Pump();
}

std::size_t WebRequest::activeCount() {
    return Transport::Get().activeCount();
}

void WebRequest::WaitForActivity(double maxSeconds) {
    Transport::Get().WaitForActivity(maxSeconds);
}

}  // namespace platform
