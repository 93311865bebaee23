#pragma once
// A lock for a few pointer writes that are all but never contended: waiting yields the thread
// instead of sleeping in the kernel, and taking it costs one atomic exchange.

#include <atomic>
#include <thread>

namespace platform::detail {

class SpinLockGuard {
  public:
    explicit SpinLockGuard(std::atomic_flag& flag) : held_(flag) {
        while (held_.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~SpinLockGuard() { held_.clear(std::memory_order_release); }
    SpinLockGuard(const SpinLockGuard&) = delete;
    SpinLockGuard& operator=(const SpinLockGuard&) = delete;

  private:
    std::atomic_flag& held_;
};

}  // namespace platform::detail
