#pragma once
// A multicast callback. Adding and removing are safe against concurrent subscribers; raising
// takes a snapshot under the lock and calls outside it, in subscription order, so handlers may
// add or remove handlers (the change applies from the next raise).
//
// The owner keeps the Event and raises it; clients get an EventSink from the owner's accessor
// (`Sink()`), which subscribes and unsubscribes but cannot raise or clear.

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Delegate.h"

namespace platform {

template <class... A>
class EventSink;

template <class... A>
class Event {
  public:
    using Handler = Delegate<void(A...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Duplicates are allowed: a handler added twice is called twice.
    void Add(Handler handler) {
        if (!handler) return;
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
        hasHandlers_.store(true, std::memory_order_release);
    }

    // Removes the last matching entry; false when none matched.
    bool Remove(const Handler& handler) {
        std::lock_guard lock(mutex_);
        if (!handlers_) return false;
        auto it = std::find(handlers_->rbegin(), handlers_->rend(), handler);
        if (it == handlers_->rend()) return false;
        auto next = std::make_shared<List>(*handlers_);
        next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
        handlers_ = next->empty() ? nullptr : std::move(next);
        hasHandlers_.store(handlers_ != nullptr, std::memory_order_release);
        return true;
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.reset();
        hasHandlers_.store(false, std::memory_order_release);
    }

    bool HasSubscribers() const {
        std::lock_guard lock(mutex_);
        return handlers_ != nullptr;
    }

    void Raise(A... args) const {
        // Most events have nobody listening; they cost one load then.
        if (!hasHandlers_.load(std::memory_order_acquire)) return;
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        if (!snapshot) return;
        for (const Handler& handler : *snapshot)
            handler(args...);
    }
    void operator()(A... args) const { Raise(args...); }

    // Takes every handler out, then calls them: handlers added meanwhile wait for the next raise.
    void RaiseAndClear(A... args) {
        if (!hasHandlers_.load(std::memory_order_acquire)) return;
        std::shared_ptr<const List> taken;
        {
            std::lock_guard lock(mutex_);
            taken = std::move(handlers_);
            handlers_.reset();
            hasHandlers_.store(false, std::memory_order_release);
        }
        if (!taken) return;
        for (const Handler& handler : *taken)
            handler(args...);
    }

    // What the owner hands to clients.
    EventSink<A...> Sink() { return EventSink<A...>(*this); }

  private:
    using List = std::vector<Handler>;
    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_;
    std::atomic<bool> hasHandlers_{false};
};

// The client's side of an event: add and remove handlers. It refers to the owner's event and
// is valid as long as the event is.
template <class... A>
class EventSink {
  public:
    using Handler = typename Event<A...>::Handler;

    explicit EventSink(Event<A...>& event) : event_(&event) {}

    void Add(Handler handler) const { event_->Add(std::move(handler)); }
    bool Remove(const Handler& handler) const { return event_->Remove(handler); }
    const EventSink& operator+=(Handler handler) const {
        event_->Add(std::move(handler));
        return *this;
    }
    const EventSink& operator-=(const Handler& handler) const {
        event_->Remove(handler);
        return *this;
    }
    bool HasSubscribers() const { return event_->HasSubscribers(); }

  private:
    Event<A...>* event_;
};

}  // namespace platform
