#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {
std::atomic<int> echoLevel{static_cast<int>(LogType::Info)};
std::atomic<bool> echoEnabled{true};
std::mutex echoMutex;
}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Info: return "Info";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
    }
    return "Unknown";
}

namespace {
Event<const LogMessage&>& MessageEvent() {
    static Event<const LogMessage&> event;
    return event;
}
}  // namespace

EventSink<const LogMessage&> Log::OnMessage() {
    return MessageEvent().Sink();
}

void Log::Info(std::string_view text, const Object* context) { Write(LogType::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogType::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogType::Error, text, context); }

namespace {
std::string Tagged(const char* tag, std::string_view text) {
    std::string line(tag);
    line += text;
    return line;
}
}  // namespace

void Log::Info(const char* tag, std::string_view text, const Object* context) {
    Write(LogType::Info, Tagged(tag, text), context);
}
void Log::Warning(const char* tag, std::string_view text, const Object* context) {
    Write(LogType::Warning, Tagged(tag, text), context);
}
void Log::Error(const char* tag, std::string_view text, const Object* context) {
    Write(LogType::Error, Tagged(tag, text), context);
}

void Log::Write(LogType type, std::string_view text, const Object* context) {
    LogMessage message{type, std::string(text), Ref<Object>(const_cast<Object*>(context))};
    if (echoEnabled && static_cast<int>(type) >= echoLevel) {
        static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
        std::lock_guard lock(echoMutex);
        std::fprintf(stderr, "%s%s\n", kPrefix[static_cast<int>(type)], message.text.c_str());
    }
    MessageEvent().Raise(message);
}

void Log::SetEchoLevel(LogType level) { echoLevel = static_cast<int>(level); }
void Log::SetEchoEnabled(bool enabled) { echoEnabled = enabled; }

}  // namespace platform
