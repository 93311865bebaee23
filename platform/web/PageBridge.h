#pragma once
// The page that hosts a web build: the game calls the page's script functions by name with
// positional arguments, and the page answers with messages addressed to a scene object by its
// full name ("Root/Child") and an operation name, carrying one string.
//
// This target has no hosting page: until one is installed, `PageBridge::Get()` is null and no
// call leaves the game. Tests install a FakePage.

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// One positional argument of a page call: none (null), a whole number or a string.
using PageArgument = std::variant<std::monostate, int, std::string>;

class IPageBridge {
  public:
    virtual ~IPageBridge() = default;
    virtual void CallPageFunction(const std::string& functionName,
                                  const std::vector<PageArgument>& arguments) = 0;
};

// Implemented by components that take page messages; each decides which operations it accepts.
class IPageMessageReceiver {
  public:
    virtual ~IPageMessageReceiver() = default;
    // False when the operation is not one the receiver takes.
    virtual bool ReceivePageMessage(const std::string& operation, const std::string& message) = 0;
};

class PageBridge {
  public:
    // The hosting page; null when there is none.
    static IPageBridge* Get();
    static void Set(std::shared_ptr<IPageBridge> page);
    // Hands `message` to every receiver on the active object found by `objectFullName` in the
    // loaded scenes; false (with a warning) when no receiver took it.
    static bool SendMessage(const std::string& objectFullName, const std::string& operation,
                            const std::string& message);
};

}  // namespace platform
