#pragma once
// A raw-socket server on 127.0.0.1 for what an HTTP library would tidy away: exact header
// order, a stall in the middle of a body, a dropped connection. It accepts at most
// `maxConnections` connections; on each it reads the request head and sends `response`, then
// either closes (`thenStall` false) or keeps the connection silent until the server stops.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace velm::test {

class RawHttpServer {
  public:
    RawHttpServer(std::string response, bool thenStall, int maxConnections = 8)
        : response_(std::move(response)), stall_(thenStall), maxConnections_(maxConnections) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("socket");
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0)
            throw std::runtime_error("bind");
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~RawHttpServer() {
        stop_ = true;
        thread_.join();
        for (int fd : open_)
            ::close(fd);
        ::close(listener_);
    }
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_.load(); }

  private:
    void Run() {
        // Bounded: wakes every 20 ms to see whether the test is over.
        while (!stop_ && connections_ < maxConnections_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            ++connections_;
            ReadHead(fd);
            std::size_t sent = 0;
            while (sent < response_.size()) {
                const ssize_t n = ::send(fd, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            if (stall_)
                open_.push_back(fd);
            else
                ::close(fd);
        }
    }
    void ReadHead(int fd) {
        std::string head;
        char buffer[1024];
        for (int polls = 0; polls < 100 && head.find("\r\n\r\n") == std::string::npos && !stop_; ++polls) {
            pollfd readable{fd, POLLIN, 0};
            if (::poll(&readable, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            head.append(buffer, static_cast<std::size_t>(n));
        }
    }

    std::string response_;
    bool stall_;
    int maxConnections_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> open_;
};

}  // namespace velm::test
