// 200 small downloads from a loopback server: through the global download queue (limit 4,
// driven by frames as fast as they run) against the same downloads run directly on one curl
// multi handle, 4 at a time. Prints "ratio download_queue_vs_curl <queue / curl>".

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "framework/web/GlobalDownloadQueue.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/prefs/DataFolder.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"
#include "tests/support/TempFolder.h"
#include "tests/support/net/LoopbackHttpServer.h"

namespace {

constexpr int kDownloads = 200;
// Applied to both sides, so the ratio reflects the cost of the queue and not a difference in
// parallelism.
constexpr int kConcurrent = 4;

// Starts the server on first use and shares it between both benchmarks. The object is never
// deleted, so no destructor runs at exit; main stops it explicitly.
velm::test::LoopbackHttpServer& Server() {
    static velm::test::LoopbackHttpServer* server = [] {
        auto* s = new velm::test::LoopbackHttpServer();
        s->server().Get(R"(/item/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // Item 7 gets "item 7" plus 512 dots, 518 bytes in all.
            res.set_content("item " + req.matches[1].str() + std::string(512, '.'), "text/plain");
        });
        s->Start();
        return s;
    }();
    return *server;
}

std::vector<std::string> Urls() {
    std::vector<std::string> urls;
    for (int i = 0; i < kDownloads; ++i)
        urls.push_back(Server().Url("/item/" + std::to_string(i)));
    return urls;
}

void BM_GlobalDownloadQueue(benchmark::State& state) {
    const std::vector<std::string> urls = Urls();
    velm::test::TempFolder data("velm-bench-downloads");
    platform::DataFolder::SetOverride(data.path());
    for (auto _ : state) {
        // Each pass builds a new world and queue, so no requests carry over from the pass before.
        // This setup sits inside the timed loop and counts towards the result.
        platform::World::Reset(std::make_unique<platform::SystemClock>());
        platform::StaticReset::ResetAll();
        platform::SceneObject& object = platform::SceneObject::Create("Downloads");
        // Kept inactive until the limit is set, so the queue never becomes active with a different
        // one.
        object.SetActive(false);
        auto& queue = object.AddComponent<GlobalDownloadQueue>();
        queue._maxConcurrentDownloads = kConcurrent;
        object.SetActive(true);
        // Holds on to the requests so that their status can be read once the queue is done.
        std::vector<std::shared_ptr<DownloadRequest>> requests;
        for (const std::string& url : urls) {
            auto request = std::make_shared<DownloadRequest_RemoteOnly>();
            request->requestUrl(url);
            queue.Download(request);
            requests.push_back(request);
        }
        auto last = std::chrono::steady_clock::now();
        while (!queue.IsAllDownloadsEnded(nullptr)) {
            const auto now = std::chrono::steady_clock::now();
            // Frames have no fixed length here, so each step is given the time measured since the
            // last: a turn that took 2 ms passes about 0.002.
            platform::World::Get().Step(std::chrono::duration<double>(now - last).count());
            last = now;
            // The spare time until the next frame goes to waiting for the network.
            platform::WebRequest::WaitForActivity(1.0 / 60.0);
        }
        // Having ended does not mean having succeeded, so each request is checked on its own.
        for (const auto& request : requests)
            if (request->_pCurrentStatus() != DownloadStatus::SUCCEEDED)
                state.SkipWithError("a download failed");
    }
    // The world goes first, while the temporary data folder is still in force; the override is
    // cleared before that folder's object is destroyed on return.
    platform::World::Reset();
    platform::DataFolder::ClearOverride();
}
BENCHMARK(BM_GlobalDownloadQueue)->Unit(benchmark::kMillisecond)->Iterations(3);

// curl may deliver a body in several pieces, hence the append. Returning anything but the full
// byte count would make it abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_DirectCurlMulti(benchmark::State& state) {
    const std::vector<std::string> urls = Urls();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    for (auto _ : state) {
        CURLM* multi = curl_multi_init();
        // Sized up front because each transfer keeps a pointer to its own element; growing the
        // vector would leave those pointers dangling.
        std::vector<std::string> bodies(urls.size());
        std::size_t next = 0;
        int running = 0, finished = 0;
        // Only queues the transfer; it moves forward at the next curl_multi_perform.
        const auto start = [&](std::size_t i) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, urls[i].c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[i]);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_multi_add_handle(multi, easy);
        };
        // Fills the first four slots. After that each finished transfer starts one more, which
        // holds the number at four until the list runs out.
        for (; next < urls.size() && next < static_cast<std::size_t>(kConcurrent); ++next)
            start(next);
        while (finished < static_cast<int>(urls.size())) {
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                // The result is read first because the message does not outlive the removal of its
                // handle. A failed transfer still counts as finished, so the outer loop can end.
                if (message->data.result != CURLE_OK) state.SkipWithError("a download failed");
                curl_multi_remove_handle(multi, message->easy_handle);
                curl_easy_cleanup(message->easy_handle);
                ++finished;
                if (next < urls.size()) start(next++);
            }
            // Sleeps until there is network activity, for at most 100 ms. The test avoids a
            // pointless wait after the last transfer.
            if (finished < static_cast<int>(urls.size())) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        curl_multi_cleanup(multi);
        benchmark::DoNotOptimize(bodies);
    }
}
BENCHMARK(BM_DirectCurlMulti)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetEchoLevel(platform::LogType::Error);
    velm::bench::InitializeRepeated(argc, argv, 5);
    velm::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Without a printed ratio the program exits with 1; the server is stopped either way.
    const bool printed = velm::bench::RatioReporter::PrintRatio(
        "download_queue_vs_curl", reporter.FastestReal("BM_GlobalDownloadQueue"),
        reporter.FastestReal("BM_DirectCurlMulti"));
    Server().Stop();
    return printed ? 0 : 1;
}
