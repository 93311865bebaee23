#pragma once
// Copies every message of the engine's log into "EngineLog.txt" in the persistent-data folder,
// so that the file tells what happened even after a crash: it is flushed after each frame's
// updates, after an exception, when the application loses the focus and when the log ends.
//
// Each entry is the message, the second line of its stack trace when it has one, and an empty
// line; lines end with CR LF. The file is started afresh whenever a serializer is created.

#include <fstream>
#include <string>

#include "platform/core/Delegate.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"

class DebugLogSerializer : public platform::Component {
    VELM_OBJECT(DebugLogSerializer, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[DebugLogSerializer] ";
    static constexpr const char* NEW_LINE = "\r\n";
    static constexpr const char* FILE_NAME = "EngineLog.txt";

    // Full path of the log file of the last serializer created; empty before the first.
    static const std::string& _sLogFilePath() { return sLogFilePath_; }

    void OnLog(const std::string& message, const std::string& stacktrace, platform::LogType type);
    void WriteToLogFile(const std::string& newMessage, const std::string& stackTrace);
    // Writes the closing entry naming `endOfFile`, flushes and closes the file; later messages
    // are not written.
    void FinaliseLog(const std::string& endOfFile);
    bool isFileOpen() const { return _logFileStream.is_open(); }

    void OnAwake() override;
    void OnLateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroyed() override;

  private:
    void OnMessage(const platform::LogMessage& message);
    void Flush();

    static inline std::string sLogFilePath_;
    static const bool staticsResetRegistered_;
    std::ofstream _logFileStream;
    platform::Delegate<void(const platform::LogMessage&)> _listener;
};
