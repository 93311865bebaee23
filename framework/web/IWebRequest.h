#pragma once
// What a request queue runs: a request that can be sent and that reports its end once.

#include <string>

#include "platform/core/Delegate.h"

class IWebRequest {
  public:
    using DOnResult = platform::Delegate<void(IWebRequest&)>;

    virtual ~IWebRequest() = default;

    virtual void Send() = 0;
    // The action runs once when the request ends, successfully or not. Removing takes back the
    // last matching subscription, so an owner that goes away is not called.
    virtual void Add_pOnResult(DOnResult action) = 0;
    virtual void Remove_pOnResult(const DOnResult& action) = 0;
    // The request's text form (names the queue's action).
    virtual std::string ToString() const = 0;
};
