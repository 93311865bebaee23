/*
 * Turns log calls into LogMessage objects and hands them out in two ways. The public calls end in
 * the longer Write, which prints to stderr when the echo settings allow it and then raises the
 * message event. Asserts and exceptions also carry a stack trace. The echo settings affect stderr
 * alone, so subscribers get messages that are not printed.
 */
#include "platform/core/Log.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "platform/core/TypeName.h"

namespace platform {

namespace {
// Atomic, so the settings can be changed while other threads are logging.
std::atomic<int> echoLevel{static_cast<int>(LogType::Info)};
std::atomic<bool> echoEnabled{true};
std::mutex echoMutex;
}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Info:
            return "Info";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Exception:
            return "Exception";
    }
    return "Unknown";
}

namespace {
// A static inside a function is built on first use, so other static initialisers can subscribe or
// log without depending on initialisation order.
Event<const LogMessage&>& MessageEvent() {
    static Event<const LogMessage&> event;
    return event;
}
}  // namespace

EventSink<const LogMessage&> Log::OnMessage() {
    return MessageEvent().Sink();
}

void Log::Info(std::string_view text, const Object* context) {
    Write(LogType::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogType::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogType::Error, text, context);
}

// The stack is collected only after the condition has failed, so a passing assert costs little
// more than the test.
void Log::Assert(bool condition, std::string_view text, const Object* context) {
    if (condition) return;
    Write(LogType::Assert, text, StackText(), context);
}

void Log::Exception(const std::exception& exception, const Object* context) {
    // Applied to a reference to a polymorphic type, typeid gives the thrown object's own class
    // rather than std::exception.
    std::string text = ReadableTypeName(typeid(exception));
    text += ": ";
    text += exception.what();
    Write(LogType::Exception, text, StackText(), context);
}

// Returns one line per caller, innermost first. With 64 slots and this function's own frame
// skipped, that is at most 63 lines.
std::string Log::StackText() {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // backtrace_symbols returns a single malloc block that holds both the pointers and their
    // strings, so one free releases it all. It can return null, in which case each frame is
    // written as "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        text += symbols ? symbols.get()[i] : "?";
        text += '\n';
    }
    return text;
}

namespace {
// Joins the two without a separator, so the tag must bring its own. The tag must not be null.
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
    Write(type, text, {}, context);
}

void Log::Write(LogType type, std::string_view text, std::string stackTrace, const Object* context) {
    // The text is copied because the view may not outlive the call. The const_cast is needed
    // because Ref holds a non-const Object.
    LogMessage message{type, std::string(text), Ref<Object>(const_cast<Object*>(context)),
                       std::move(stackTrace)};
    if (echoEnabled && static_cast<int>(type) >= echoLevel) {
        // Indexed by the numeric LogType, so the order must match the enum and a new type needs an
        // entry here.
        static constexpr const char* kPrefix[] = {
            "", "warning: ", "error: ", "assertion failed: ", "exception: "};
        // Held for the print alone. It is released before the event is raised, so a handler that
        // logs again does not deadlock on it.
        std::lock_guard lock(echoMutex);
        std::fprintf(stderr, "%s%s\n", kPrefix[static_cast<int>(type)], message.text.c_str());
    }
    MessageEvent().Raise(message);
}

// Types with a lower numeric value than `level` are no longer printed; the level itself still is.
void Log::SetEchoLevel(LogType level) {
    echoLevel = static_cast<int>(level);
}
void Log::SetEchoEnabled(bool enabled) {
    echoEnabled = enabled;
}

}  // namespace platform
