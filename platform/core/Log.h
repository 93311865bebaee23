#pragma once
// The engine's log: three levels, an optional context object, and a notification of every
// message for listeners (log capture, tests).

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {

enum class LogType { Info, Warning, Error };
const char* ToString(LogType type);

struct LogMessage {
    LogType type;
    std::string text;
    Ref<Object> context;
};

class Log {
public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogType type, std::string_view text, const Object* context = nullptr);
    // A class's own lines: its LOG_TAG, then the text, as one message.
    static void Info(const char* tag, std::string_view text, const Object* context = nullptr);
    static void Warning(const char* tag, std::string_view text, const Object* context = nullptr);
    static void Error(const char* tag, std::string_view text, const Object* context = nullptr);

    // Raised for every message, on the thread that logged it.
    static EventSink<const LogMessage&> OnMessage();

    // Messages below this level are not echoed to standard error (listeners still get them).
    static void SetEchoLevel(LogType level);
    static void SetEchoEnabled(bool enabled);
};

}  // namespace platform
