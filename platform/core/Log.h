#pragma once
// The engine's log: information, warnings, errors, failed assertions and caught exceptions,
// each with an optional context object, and a notification of every message for listeners (log
// capture, tests). Assertions and exceptions carry the stack text of where they were logged,
// one frame per line, the logging call's own frame first.

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {

enum class LogType { Info, Warning, Error, Assert, Exception };
const char* ToString(LogType type);

struct LogMessage {
    LogType type;
    std::string text;
    Ref<Object> context;
    // Empty for the kinds without one.
    std::string stackTrace;
};

class Log {
  public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    // A condition that must hold; logs the assertion failure with the stack when it does not.
    static void Assert(bool condition, std::string_view text, const Object* context = nullptr);
    // A caught exception: its type and message ("std::runtime_error: disk full") with the stack of
    // the handler that logs it.
    static void Exception(const std::exception& exception, const Object* context = nullptr);
    static void Write(LogType type, std::string_view text, const Object* context = nullptr);
    static void Write(LogType type, std::string_view text, std::string stackTrace,
                      const Object* context = nullptr);

    // A class's own lines: its LOG_TAG, then the text, as one message.
    static void Info(const char* tag, std::string_view text, const Object* context = nullptr);
    static void Warning(const char* tag, std::string_view text, const Object* context = nullptr);
    static void Error(const char* tag, std::string_view text, const Object* context = nullptr);

    // The calling thread's stack, one frame per line ending in a line feed, this call's caller first.
    static std::string StackText();

    // Raised for every message, on the thread that logged it.
    static EventSink<const LogMessage&> OnMessage();

    // Messages below this level are not echoed to standard error (listeners still get them).
    static void SetEchoLevel(LogType level);
    static void SetEchoEnabled(bool enabled);
};

}  // namespace platform
