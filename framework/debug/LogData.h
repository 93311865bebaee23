#pragma once
// A bounded list of log lines kept in a recycling pool: when every line is in use the oldest is
// recycled for the new one. It can be paused, filters what it takes, keeps a shortened form of
// each message for list displays and tells listeners about lines added and recycled.
//
// Iterating yields the kept lines, oldest first.

#include <memory>
#include <string>
#include <vector>

#include "framework/pools/ObjectPoolFF.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"

class LogData {
  public:
    static constexpr const char* LOG_TAG = "[LogData] ";

    class ILine {
      public:
        virtual ~ILine() = default;
        virtual const std::string& _pFullMessage() const = 0;
        virtual const std::string& _pStackTrace() const = 0;
        virtual platform::LogType _pLogType() const = 0;
        virtual const std::string& _pPartMessage() const = 0;
    };

    class Line final : public ILine, public VelmEngine::IObjectPoolFFItem<Line*> {
      public:
        Line() : _listNode(this) {}
        const std::string& _pFullMessage() const override { return _fullMessage; }
        const std::string& _pStackTrace() const override { return _stackTrace; }
        platform::LogType _pLogType() const override { return _logType; }
        const std::string& _pPartMessage() const override { return _partMessage; }
        VelmEngine::LinkedListNode<Line*>& _pObjectPoolListNode() override { return _listNode; }

      private:
        friend class LogData;
        std::string _fullMessage;
        std::string _stackTrace;
        platform::LogType _logType = platform::LogType::Info;
        std::string _partMessage;
        VelmEngine::LinkedListNode<Line*> _listNode;
    };

    using DLineFilter = platform::Delegate<bool(const std::string& message, const std::string& stackTrace,
                                                platform::LogType logType)>;

    // A negative part length counts as 0.
    LogData(int poolSize, int partMessageLength);
    LogData(const LogData&) = delete;
    LogData& operator=(const LogData&) = delete;

    // Entry point for a log source: ignored while paused or refused by the filter.
    void OnLog(const std::string& message, const std::string& stackTrace, platform::LogType logType);
    void AddLine(const std::string& message, const std::string& stackTrace, platform::LogType logType);
    void Reset();

    bool _pIsLoggingPaused() const { return _isLoggingPaused; }
    void _pIsLoggingPaused(bool value) { _isLoggingPaused = value; }
    void _pLineFilter(DLineFilter filter) { _lineFilter = std::move(filter); }
    // The newest line, or null.
    ILine* _pLastLine() const;

    platform::Event<ILine*>& _pOnLineAdded() { return _onLineAdded; }
    platform::Event<ILine*>& _pOnLineRemoved() { return _onLineRemoved; }

    VelmEngine::LinkedList<Line*>::Iterator begin() const { return _lines->ActiveList().begin(); }
    VelmEngine::LinkedList<Line*>::Iterator end() const { return _lines->ActiveList().end(); }

  private:
    Line* MakeLine();

    std::vector<std::unique_ptr<Line>> _lineObjects;
    std::unique_ptr<VelmEngine::ObjectPoolFF<Line*>> _lines;
    int _partMessageLength;
    bool _isLoggingPaused = false;
    DLineFilter _lineFilter;
    platform::Event<ILine*> _onLineAdded;
    platform::Event<ILine*> _onLineRemoved;
};
