/*
 * Stores typed log entries in a circular character array and replays them oldest first. The log
 * methods go through LogInternal, which drops old entries until the new one fits and then writes
 * it; ForEachEntry walks the entries by their stored lengths, and DumpToEngineLog sends them on
 * through it. Positions may run past the array's end, since At and Put mask them.
 */
#include "framework/debug/LogBuffer.h"

#include "platform/core/Log.h"
#include "platform/scene/Time.h"
#include "platform/text/Utf16.h"
#include "platform/text/ValueText.h"

// Masking replaces a modulo because the size is a power of two: TEST gives 32 characters and a
// mask of 31, so position 33 lands on index 1.
LogBuffer::LogBuffer(EBufferSize bufferSize, bool isShowTimeStamp)
    : _buffer(static_cast<std::size_t>(GetBufferSizeInChars(bufferSize)), LOG_TYPE_NULL),
      _idxModMask(GetBufferSizeInChars(bufferSize) - 1),
      _isShowTimeStamp(isShowTimeStamp) {
    Clear();
}

void LogBuffer::Clear() {
    _firstEntryPos_ = _nextEntryPos_ = 0;
    _buffer[0] = LOG_TYPE_NULL;
    _dropCount_ = 0;
}

void LogBuffer::Log(std::string_view message, const platform::Object*) {
    LogInternal(LOG_TYPE_MESSAGE, message);
}
void LogBuffer::LogWarning(std::string_view message, const platform::Object*) {
    LogInternal(LOG_TYPE_WARNING, message);
}
void LogBuffer::LogError(std::string_view message, const platform::Object*) {
    LogInternal(LOG_TYPE_ERROR, message);
}

bool LogBuffer::IsEntryType(char16_t c) {
    return c == LOG_TYPE_MESSAGE || c == LOG_TYPE_WARNING || c == LOG_TYPE_ERROR;
}

int LogBuffer::LengthAt(int position) const {
    const auto high = static_cast<std::uint32_t>(At(position));
    const auto low = static_cast<std::uint32_t>(At(position + 1));
    return static_cast<int>((high << 16) | low);
}

void LogBuffer::LogInternal(char16_t type, std::string_view message) {
    if (_isWritingToEngineLog) return;
    std::u16string text;
    if (_isShowTimeStamp) {
        text = platform::ToUtf16(std::string(TIME_STAMP_BEGIN) +
                                 platform::ToText(platform::Time::realtimeSinceStartup()) + TIME_STAMP_END);
    }
    text += platform::ToUtf16(message);
    const auto length = static_cast<std::int64_t>(text.size());
    const int bufferLength = _idxModMask + 1;
    // The 4 covers the type, the two length characters and the closing 'N'. A ring of 32 therefore
    // takes at most 28 characters of text, time stamp included.
    if (length + 4 > bufferLength) {
        _isWritingToEngineLog = true;
        platform::Log::Error(LOG_TAG, "message too long");
        _isWritingToEngineLog = false;
        return;
    }
    const int L = static_cast<int>(length);
    // Next minus first is the number of characters in use. With 20 of 32 used, a text of 10 needs
    // 14 more, and 34 is too many, so the oldest entry goes. The loop must end, because the check
    // above ensures that the entry fits an empty ring.
    while (_nextEntryPos_ + L + 4 - _firstEntryPos_ > bufferLength) {
        const char16_t oldest = At(_firstEntryPos_);
        _firstEntryPos_ += IsEntryType(oldest) ? 3 + LengthAt(_firstEntryPos_ + 1) : 1;
        ++_dropCount_;
    }
    int position = _nextEntryPos_;
    Put(position++, type);
    Put(position++, static_cast<char16_t>((static_cast<std::uint32_t>(L) >> 16) & 0xFFFFu));
    Put(position++, static_cast<char16_t>(static_cast<std::uint32_t>(L) & 0xFFFFu));
    for (char16_t c : text)
        Put(position++, c);
    _nextEntryPos_ = position;
    // Stops ForEachEntry after the newest entry; the next entry's type overwrites it.
    Put(_nextEntryPos_, LOG_TYPE_NULL);
    _firstEntryPos_ &= _idxModMask;
    _nextEntryPos_ &= _idxModMask;
    // Keeps next minus first equal to the characters in use after wrapping: 20 and 37 are masked
    // to 20 and 5, and adding 32 restores 37. Equal positions mean an empty ring, since the 'N'
    // keeps it from filling up completely.
    if (_nextEntryPos_ < _firstEntryPos_) _nextEntryPos_ += bufferLength;
}

void LogBuffer::ForEachEntry(const DOnEntry& onMessage, const DOnEntry& onWarning,
                             const DOnEntry& onError) const {
    int position = _firstEntryPos_;
    // Bounded by the ring's length, whatever its content.
    for (int guard = 0; guard <= _idxModMask; ++guard) {
        const char16_t type = At(position);
        if (!IsEntryType(type)) return;
        const int length = LengthAt(position + 1);
        std::u16string text;
        text.reserve(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
            text.push_back(At(position + 3 + i));
        position += 3 + length;
        const DOnEntry& callback = type == LOG_TYPE_MESSAGE   ? onMessage
                                   : type == LOG_TYPE_WARNING ? onWarning
                                                              : onError;
        if (callback) callback(platform::FromUtf16(text));
    }
}

void LogBuffer::DumpToEngineLog(std::string_view logPrefix, bool isClearLog) {
    const std::string prefix(logPrefix);
    _isWritingToEngineLog = true;
    ForEachEntry([&](const std::string& text) { platform::Log::Info(prefix + text); },
                 [&](const std::string& text) { platform::Log::Warning(prefix + text); },
                 [&](const std::string& text) { platform::Log::Error(prefix + text); });
    _isWritingToEngineLog = false;
    if (isClearLog) Clear();
}
