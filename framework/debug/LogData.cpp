/*
 * Passes log messages through the pause and filter checks into a pool whose active list is the
 * kept history. `_lineObjects` owns the lines while the pool hands out plain pointers, so a
 * recycled line is the same object with new content. AddLine can be called directly to skip both
 * checks.
 */
#include "framework/debug/LogData.h"

#include "platform/text/Utf16.h"

LogData::LogData(int poolSize, int partMessageLength)
    : _partMessageLength(partMessageLength < 0 ? 0 : partMessageLength) {
    _lines = std::make_unique<VelmEngine::ObjectPoolFF<Line*>>(
        poolSize, VelmEngine::ObjectPool<Line*>::DInternalAlloc::Bind(this, &LogData::MakeLine));
}

LogData::Line* LogData::MakeLine() {
    _lineObjects.push_back(std::make_unique<Line>());
    return _lineObjects.back().get();
}

void LogData::OnLog(const std::string& message, const std::string& stackTrace, platform::LogType logType) {
    if (_isLoggingPaused) return;
    if (_lineFilter && !_lineFilter(message, stackTrace, logType)) return;
    AddLine(message, stackTrace, logType);
}

void LogData::AddLine(const std::string& message, const std::string& stackTrace, platform::LogType logType) {
    if (!_lines) return;
    Line* line = _lines->Allocate();
    if (line == nullptr && _lines->ActiveCount() > 0) {
        _lines->FreeOldest(1);
        line = _lines->Allocate();
        // Raised before the fields below are filled, so listeners do not see the new message in
        // the recycled line.
        if (line != nullptr) _onLineRemoved.Raise(line);
    }
    if (line == nullptr) return;
    line->_fullMessage = message;
    line->_stackTrace = stackTrace;
    line->_logType = logType;
    const auto partLength = static_cast<std::size_t>(_partMessageLength);
    // Lengths count UTF-16 units: with a part length of 5, "abcdefgh" is kept as "abcde".
    line->_partMessage = platform::Utf16Length(message) > partLength
                             ? platform::Utf16Substring(message, 0, partLength)
                             : message;
    _onLineAdded.Raise(line);
}

void LogData::Reset() {
    // Listeners hear of each line while it is still active, before FreeAll.
    if (_onLineRemoved.HasSubscribers())
        for (Line* line : _lines->ActiveObjects())
            _onLineRemoved.Raise(line);
    _lines->FreeAll();
}

LogData::ILine* LogData::_pLastLine() const {
    const auto* last = _lines->ActiveList().Last();
    return last == nullptr ? nullptr : last->Value();
}
