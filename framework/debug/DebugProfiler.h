#pragma once
// A light hierarchical profiler of one frame: a tree of named sections with their times,
// iteration counts and integer values, rendered as indented text. Sections come from a fixed
// pool, so profiling allocates nothing while it runs; a label begun again under the same parent
// reuses its section and adds to its time.
//
//   profiler.Reset();                       // opens "root"
//   profiler.BeginSection("Physics");
//   ...
//   profiler.EndSection();
//   profiler.FinalizeFrame();               // closes "root"
//   std::string text = profiler.Dump();     // "root:16.50ms\n  Physics:3.25ms\n"
//
// Times are the real time since start-up, read as doubles.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/pools/ObjectPool.h"
#include "platform/gui/GuiStyle.h"
#include "platform/math/Rect.h"

class DebugProfiler {
  public:
    struct Section {
        std::string _label;
        bool _isSplit = false;
        double _startTime = 0;
        double _duration = 0;
        // Kept in the order they were first set, as they are listed.
        std::vector<std::pair<std::string, int>> _intData;
        std::vector<std::pair<std::string, float>> _floatData;
        double _durationAcc = 0;
        int _numIters = 0;
        Section* _parent = nullptr;
        Section* _firstChild = nullptr;
        Section* _nextSibling = nullptr;

        std::string _fullLabel() const { return _parent ? _parent->_fullLabel() + "/" + _label : _label; }
    };

    explicit DebugProfiler(int maxSections);
    DebugProfiler(const DebugProfiler&) = delete;
    DebugProfiler& operator=(const DebugProfiler&) = delete;

    bool IsShowAccumulated() const { return _isShowAccumulated; }
    void IsShowAccumulated(bool value) { _isShowAccumulated = value; }

    void BeginSection(const std::string& label, const std::string& firstSplitLabel = {});
    void EndSection(bool isDumpToConsole = false);
    void SplitSection(const std::string& splitLabel);
    void SetInt(const std::string& data, int value);
    void Increment(const std::string& data);

    // Returns every section to the pool and opens "root".
    void Reset();
    // Closes the root; warns when another section is still open.
    void FinalizeFrame();
    std::string Dump();
    // The dump in a translucent black box; the default style without one.
    void RenderGui(const platform::Rect& rect, const platform::GuiStyle* style = nullptr);

    // White text on white (tinted to translucent black when drawn), sized to the display.
    static const platform::GuiStyle& _defaultGuiStyle();

    const Section* _rootSection() const { return _rootSection_; }
    const Section* _currSection() const { return _currSection_; }

  private:
    void _BeginSection(const std::string& label, bool isSplit);
    void _EndSection(bool isDumpToConsole);
    void DumpSection(const Section& section, int depth, std::string& out) const;
    Section* MakeSection();

    bool _isShowAccumulated = true;
    Section* _rootSection_ = nullptr;
    Section* _currSection_ = nullptr;
    std::vector<std::unique_ptr<Section>> _sectionObjects;
    VelmEngine::ObjectPool<Section*> _sectionPool;
    std::string _outputString;
};
