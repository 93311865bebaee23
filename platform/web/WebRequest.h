#pragma once
// One web transfer on the engine's transport: a GET, a form POST or a raw POST over HTTP(S)
// (libcurl), or the read of a local file named by a "file://" or streaming-assets "jar:" URL
// (see AppPaths::LocalFileForUrl).
//
// The transport is driven by the frame and never blocks it: all transfers share one curl multi
// handle, pumped without waiting at most once per frame, by the first query of any request in
// that frame (or by Pump()). A request only moves while someone asks about it.
//
// Redirects are followed (http and https only), TLS peers and host names are verified. A
// response of 400 or above is an error. A URL holding NUL or another control character is
// refused. Response header names are upper-cased and kept in wire order; the first of a name
// wins, and a redirect's status line starts the table again, so it holds the final response's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/DownloadReceiver.h"

namespace platform {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

class WebRequest {
  public:
    static std::unique_ptr<WebRequest> Get(std::string url);
    // Fields are sent as application/x-www-form-urlencoded, escaped, in list order.
    static std::unique_ptr<WebRequest> PostForm(std::string url, const HeaderList& fields);
    // `contentType` empty: none is sent.
    static std::unique_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    // Aborts a transfer still running.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    // Before Send(); later calls are ignored.
    void SetRequestHeader(std::string name, std::string value);
    void SetReceiver(std::unique_ptr<DownloadReceiver> receiver);
    // A BufferReceiver is used when none was set. Only the first call starts the transfer.
    void Send();
    // Stops the transfer; it is then done with the error "Request aborted".
    void Abort();

    // Each query pumps the transport once per frame first.
    bool isDone() const;
    // 0..1; with an unknown length it grows with the bytes received and reaches 1 when done.
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const;
    // None unless the transfer failed.
    std::optional<std::string> error() const;
    // The final HTTP status, 0 for local files and before a response.
    long responseCode() const;
    const HeaderList& responseHeaders() const;
    DownloadReceiver* receiver() const;

    // Advances every transfer now, without waiting.
    static void Pump();
    // Transfers sent and not yet done.
    static std::size_t activeCount();
    // For a loop with time to spare before its next frame: returns as soon as a transfer has
    // something to do, after `maxSeconds`, or at once when no transfer runs. Never call it
    // inside a frame.
    static void WaitForActivity(double maxSeconds);

    struct Transfer;

  private:
    WebRequest(std::string method, std::string url);
    void PumpForFrame() const;

    std::string method_;
    std::string url_;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace platform
