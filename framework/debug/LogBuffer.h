#pragma once
// A fixed ring of UTF-16 characters holding log entries (message, warning, error), optionally
// stamped with the real time since start-up. The oldest entries are dropped to make room; the
// array is allocated once. An entry is its type character, its text length in two characters
// (high, then low 16 bits) and its text; an 'N' always follows the newest entry.
//
// A buffer may be fed from the engine's log: what it logs itself (a refused entry, a dump) is
// never stored in it again.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

class LogBuffer {
  public:
    static constexpr const char* LOG_TAG = "[LogBuffer] ";
    static constexpr char16_t LOG_TYPE_NULL = u'N';
    static constexpr char16_t LOG_TYPE_MESSAGE = u'M';
    static constexpr char16_t LOG_TYPE_WARNING = u'W';
    static constexpr char16_t LOG_TYPE_ERROR = u'E';
    static constexpr const char* TIME_STAMP_BEGIN = "@";
    static constexpr const char* TIME_STAMP_END = ": ";

    // The buffer holds 2^value characters.
    enum class EBufferSize {
        ZERO = 0,
        TEST = 5,
        _1K = 10,
        _2K,
        _4K,
        _8K,
        _16K,
        _32K,
        _64K,
        _128K,
        _256K,
        _512K,
        _1M,
        _2M,
        _4M,
        _8M,
        _16M,
        _32M,
        _64M,
        _128M,
        _256M,
        _512M,
    };

    static int GetBufferSizeInChars(EBufferSize bufferSize) { return 1 << static_cast<int>(bufferSize); }

    explicit LogBuffer(EBufferSize bufferSize, bool isShowTimeStamp = false);

    void Clear();
    // The context is accepted for the engine logger's shape and ignored.
    void Log(std::string_view message, const platform::Object* context = nullptr);
    void LogWarning(std::string_view message, const platform::Object* context = nullptr);
    void LogError(std::string_view message, const platform::Object* context = nullptr);

    using DOnEntry = std::function<void(const std::string&)>;
    // Each entry's full text to the callback of its type (when given), oldest first.
    void ForEachEntry(const DOnEntry& onMessage, const DOnEntry& onWarning, const DOnEntry& onError) const;
    // Each entry to the engine's log at its level, `logPrefix` in front; then clears if asked.
    void DumpToEngineLog(std::string_view logPrefix = {}, bool isClearLog = true);

    int _dropCount() const { return _dropCount_; }
    int _firstEntryPos() const { return _firstEntryPos_; }
    int _nextEntryPos() const { return _nextEntryPos_; }

  private:
    void LogInternal(char16_t type, std::string_view message);
    char16_t At(int position) const { return _buffer[static_cast<std::size_t>(position & _idxModMask)]; }
    void Put(int position, char16_t c) { _buffer[static_cast<std::size_t>(position & _idxModMask)] = c; }
    int LengthAt(int position) const;
    static bool IsEntryType(char16_t c);

    std::vector<char16_t> _buffer;
    int _idxModMask;
    bool _isShowTimeStamp;
    int _firstEntryPos_ = 0;
    int _nextEntryPos_ = 0;
    int _dropCount_ = 0;
    // Set while this buffer writes to the engine's log, so a buffer fed from the log does not
    // store (or refuse, and so recurse on) its own lines.
    bool _isWritingToEngineLog = false;
};
