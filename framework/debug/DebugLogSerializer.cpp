/*
 * Listens to the engine's log and appends each message to a file for as long as that file is open.
 * Waking sets the shared path, subscribes and opens the stream; messages then pass through the
 * listener, are cut down to one trace line and are written to the stream's buffer. The open stream
 * is the state the other methods test, so after a failed opening or the final entry they do
 * nothing.
 */
#include "framework/debug/DebugLogSerializer.h"

#include "platform/core/StaticReset.h"
#include "platform/prefs/DataFolder.h"

void DebugLogSerializer::Reflect(platform::TypeBuilder<DebugLogSerializer>&) {}
VELM_DEFINE_TYPE(DebugLogSerializer, "DebugLogSerializer")

const bool DebugLogSerializer::staticsResetRegistered_ =
    platform::StaticReset::Register([] { DebugLogSerializer::sLogFilePath_.clear(); });

void DebugLogSerializer::OnAwake() {
    const std::optional<std::filesystem::path> folder = platform::DataFolder::Path();
    sLogFilePath_ = folder ? (folder->string() + "/" + FILE_NAME) : std::string();
    // Logged before the listener is added, so this line does not reach the file through this
    // serializer.
    platform::Log::Info(LOG_TAG, "Log file path: " + sLogFilePath_);
    _listener =
        platform::Delegate<void(const platform::LogMessage&)>::Bind(this, &DebugLogSerializer::OnMessage);
    platform::Log::OnMessage() += _listener;
    if (!folder) return;  // DataFolder has said why.
    // Binary mode keeps NEW_LINE as it is; text mode on Windows would turn its "\n" into a second
    // CR LF pair.
    _logFileStream.open(sLogFilePath_, std::ios::binary | std::ios::out | std::ios::trunc);
    // A log that cannot be kept must not stop the game.
    if (!_logFileStream.is_open()) platform::Log::Error(LOG_TAG, "Cannot open the log file " + sLogFilePath_);
}

void DebugLogSerializer::OnMessage(const platform::LogMessage& message) {
    OnLog(message.text, message.stackTrace, message.type);
}

void DebugLogSerializer::OnLog(const std::string& message, const std::string& stacktrace,
                               platform::LogType type) {
    std::string traceLine;
    const std::size_t firstBreak = stacktrace.find('\n');
    if (firstBreak != std::string::npos) {
        const std::size_t secondBreak = stacktrace.find('\n', firstBreak + 1);
        // For "A\nB\nC" the breaks are at 1 and 3, so one character from index 2 is taken: "B". A
        // trace without a break leaves the line empty.
        traceLine = stacktrace.substr(firstBreak + 1, secondBreak == std::string::npos
                                                          ? std::string::npos
                                                          : secondBreak - firstBreak - 1);
    }
    WriteToLogFile(message, traceLine);
    if (type == platform::LogType::Exception && isFileOpen()) {
        // Written directly instead of logged, so it does not come back through the listener.
        WriteToLogFile("Exception detected! Flushing log file!", {});
        Flush();
    }
}

void DebugLogSerializer::WriteToLogFile(const std::string& newMessage, const std::string& stackTrace) {
    if (!isFileOpen()) return;
    _logFileStream << newMessage << NEW_LINE;
    if (!stackTrace.empty()) _logFileStream << stackTrace << NEW_LINE;
    _logFileStream << NEW_LINE;
}

void DebugLogSerializer::FinaliseLog(const std::string& endOfFile) {
    if (!isFileOpen()) return;
    WriteToLogFile("External Message Handler destroyed [" + endOfFile + "]", {});
    Flush();
    // Closing makes a second call return at once, so destruction after a quit adds no second
    // closing entry.
    _logFileStream.close();
}

void DebugLogSerializer::Flush() {
    if (isFileOpen()) _logFileStream.flush();
}

void DebugLogSerializer::OnLateUpdate() {
    Flush();
}

void DebugLogSerializer::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !isFileOpen()) return;
    WriteToLogFile("Application was paused!", {});
    Flush();
}

void DebugLogSerializer::OnApplicationQuit() {
    FinaliseLog("OnApplicationQuit");
}

void DebugLogSerializer::OnDestroyed() {
    FinaliseLog("OnDestroyed");
    // The listener is bound to this object and must not outlive it.
    platform::Log::OnMessage() -= _listener;
}
