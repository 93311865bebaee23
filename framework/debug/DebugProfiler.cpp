/*
 * Times nested sections of a frame and turns them into indented text. Beginning a section finds or
 * creates a child of the current one and makes it current; ending it records the time and steps
 * back to the parent, so begins and ends must be paired. Splits are children that follow one
 * another inside a section. A reset must come first in each frame, since it empties the tree and
 * opens the root that finalising closes.
 */
#include "framework/debug/DebugProfiler.h"

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Time.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/ValueText.h"

namespace {
double Now() {
    return platform::Time::realtimeSinceStartupAsDouble();
}
}  // namespace

// _sectionObjects is declared before _sectionPool and so already exists if the pool calls
// MakeSection while it is being built.
DebugProfiler::DebugProfiler(int maxSections)
    : _sectionPool(maxSections, VelmEngine::ObjectPool<Section*>::DInternalAlloc::Bind(
                                    this, &DebugProfiler::MakeSection)) {}

DebugProfiler::Section* DebugProfiler::MakeSection() {
    // The profiler owns the sections and the pool handles raw pointers; separate heap objects keep
    // their addresses when this vector grows.
    _sectionObjects.push_back(std::make_unique<Section>());
    return _sectionObjects.back().get();
}

const platform::GuiStyle& DebugProfiler::_defaultGuiStyle() {
    static const platform::GuiStyle style = [] {
        platform::GuiStyle s;
        s.textColor = platform::Color::white;
        s.background = platform::Color::white;
        s.richText = false;
        // Integer arithmetic, worked out at the first call and then kept: a height of 1080 gives
        // 21.
        s.fontSize = platform::Screen::height() * 20 / 1000;
        return s;
    }();
    return style;
}

void DebugProfiler::BeginSection(const std::string& label, const std::string& firstSplitLabel) {
    _BeginSection(label, false);
    if (!firstSplitLabel.empty()) _BeginSection(firstSplitLabel, true);
}

void DebugProfiler::EndSection(bool isDumpToConsole) {
    // An open split is a child of the section, so one call has to close both: with "Physics" split
    // into "Narrow", first "Narrow" ends, then "Physics".
    if (_currSection_ != nullptr && _currSection_->_isSplit) _EndSection(false);
    _EndSection(isDumpToConsole);
}

void DebugProfiler::SplitSection(const std::string& splitLabel) {
    if (_currSection_ == nullptr || !_currSection_->_isSplit) return;
    // Ending the old split makes its parent current again, so the new one becomes its sibling.
    _EndSection(false);
    _BeginSection(splitLabel, true);
}

void DebugProfiler::SetInt(const std::string& data, int value) {
    if (_currSection_ == nullptr) return;
    // A linear search keeps the entries in the order they were first set, which is the order of
    // the dump.
    for (auto& entry : _currSection_->_intData)
        if (entry.first == data) {
            entry.second = value;
            return;
        }
    _currSection_->_intData.emplace_back(data, value);
}

void DebugProfiler::Increment(const std::string& data) {
    if (_currSection_ == nullptr) return;
    for (auto& entry : _currSection_->_intData)
        if (entry.first == data) {
            ++entry.second;
            return;
        }
    _currSection_->_intData.emplace_back(data, 1);
}

void DebugProfiler::_BeginSection(const std::string& label, bool isSplit) {
    // Without an open section a new one goes beside the root, at the top level.
    Section* first = _currSection_ != nullptr ? _currSection_->_firstChild : _rootSection_;
    Section* section = nullptr;
    Section* last = nullptr;
    for (Section* s = first; s != nullptr; s = s->_nextSibling) {
        if (s->_label == label) {
            section = s;
            break;
        }
        last = s;
    }
    if (section == nullptr) {
        section = _sectionPool.Allocate();
        if (section == nullptr) return;
        // Pooled sections come back with their old contents, so the fields and links are all set
        // anew.
        section->_label = label;
        section->_isSplit = isSplit;
        section->_startTime = section->_duration = 0;
        section->_intData.clear();
        section->_floatData.clear();
        section->_durationAcc = 0;
        section->_numIters = 0;
        section->_parent = _currSection_;
        section->_firstChild = section->_nextSibling = nullptr;
        if (last != nullptr)
            last->_nextSibling = section;
        else if (_currSection_ != nullptr)
            _currSection_->_firstChild = section;
        if (_rootSection_ == nullptr) _rootSection_ = section;
    }
    // Read after the search and the set-up, so their cost falls on the parent. The values are
    // cleared at each begin but _durationAcc is not: runs of 1.5 ms and 2 ms leave a duration of 2
    // ms and a total of 3.5 ms.
    section->_startTime = Now();
    section->_duration = 0;
    section->_intData.clear();
    section->_floatData.clear();
    _currSection_ = section;
}

void DebugProfiler::_EndSection(bool isDumpToConsole) {
    if (_currSection_ == nullptr) return;
    Section& section = *_currSection_;
    section._duration = Now() - section._startTime;
    section._durationAcc += section._duration;
    section._numIters += 1;
    if (isDumpToConsole) {
        std::string text;
        DumpSection(section, 0, text);
        std::size_t start = 0;
        while (start < text.size()) {
            // Each dumped line ends in a break, so one is found every time: "Physics:3.25ms\n" has
            // it at 14, and start becomes 15, the size, which ends the loop.
            const std::size_t end = text.find('\n', start);
            platform::Log::Info(text.substr(start, end - start));
            start = end + 1;
        }
    }
    _currSection_ = section._parent;
}

void DebugProfiler::Reset() {
    _sectionPool.FreeAll();
    // Cleared before the root is opened, or the search would walk sections already returned to the
    // pool.
    _rootSection_ = _currSection_ = nullptr;
    _BeginSection("root", false);
}

void DebugProfiler::FinalizeFrame() {
    if (_currSection_ == nullptr) return;
    if (_currSection_ == _rootSection_) {
        _EndSection(false);
        return;
    }
    // The root stays open here, and its time is still 0 in a dump because durations are recorded
    // on ending.
    platform::Log::Warning("[DebugProfiler] Finalize error");
}

void DebugProfiler::DumpSection(const Section& section, int depth, std::string& out) const {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    const double shown = _isShowAccumulated ? section._durationAcc : section._duration;
    out += indent + section._label + ":" + platform::FormatNumber(shown * 1000.0, "F2") + "ms\n";
    for (const auto& [key, value] : section._intData)
        out += indent + "  " + key + ":" + std::to_string(value) + "\n";
    for (const auto& [key, value] : section._floatData)
        out += indent + "  " + key + ":" + platform::ToText(value) + "\n";
    for (const Section* child = section._firstChild; child != nullptr; child = child->_nextSibling)
        DumpSection(*child, depth + 1, out);
}

std::string DebugProfiler::Dump() {
    _outputString.clear();
    for (const Section* s = _rootSection_; s != nullptr; s = s->_nextSibling)
        DumpSection(*s, 0, _outputString);
    return _outputString;
}

void DebugProfiler::RenderGui(const platform::Rect& rect, const platform::GuiStyle* style) {
    // The background colour is shared GUI state, so it is put back for whatever is drawn next.
    const platform::Color background = platform::Gui::backgroundColor();
    platform::Gui::backgroundColor(platform::Color(0, 0, 0, 0.5f));
    platform::Gui::Box(rect, Dump(), style != nullptr ? *style : _defaultGuiStyle());
    platform::Gui::backgroundColor(background);
}
