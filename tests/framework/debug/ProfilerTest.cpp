// The section tree's times, splits and counters as text, the profiler component's frame cycle,
// and the frame-rate counter.

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/debug/DebugFPSDisplay.h"
#include "framework/debug/DebugProfiler.h"
#include "framework/debug/FramePhaseProfiler.h"
#include "framework/debug/FrameRateTracker.h"
#include "framework/debug/MainProfiler.h"
#include "platform/device/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::RecordingGuiBackend;

class DebugProfilerTest : public velm::test::WorldFixture {
  protected:
    void Wait(double seconds) { clock_->Advance(seconds); }
};

// Times are binary fractions, so the sums are exact: A runs 15.625 ms and then 31.25 ms inside a
// 125 ms root; 46.875 ms shows as 46.88 (halves round away from zero).
TEST_F(DebugProfilerTest, ASectionBegunTwiceShowsOneLineWithBothTimes) {
    DebugProfiler profiler(8);
    profiler.Reset();
    profiler.BeginSection("A");
    Wait(0.015625);
    profiler.EndSection();
    Wait(0.0625);
    profiler.BeginSection("A");
    Wait(0.03125);
    profiler.EndSection();
    Wait(0.015625);
    profiler.FinalizeFrame();

    EXPECT_EQ(profiler.Dump(), "root:125.00ms\n  A:46.88ms\n");
    EXPECT_EQ(profiler._rootSection()->_firstChild->_numIters, 2);
    EXPECT_EQ(profiler._rootSection()->_firstChild->_fullLabel(), "root/A");
    profiler.IsShowAccumulated(false);
    EXPECT_EQ(profiler.Dump(), "root:125.00ms\n  A:31.25ms\n");
    EXPECT_EQ(profiler._currSection(), nullptr);
    EXPECT_TRUE(log_.Warnings().empty());
}

TEST_F(DebugProfilerTest, SplitsEndEachOtherAndTheSectionEndsItsOpenSplit) {
    DebugProfiler profiler(8);
    profiler.Reset();
    profiler.SplitSection("ignored");  // the root is no split
    profiler.BeginSection("A", "B");
    Wait(0.001);
    profiler.SplitSection("C");
    Wait(0.002);
    profiler.EndSection();
    EXPECT_EQ(profiler._currSection(), profiler._rootSection());
    profiler.FinalizeFrame();
    EXPECT_EQ(profiler.Dump(), "root:3.00ms\n  A:3.00ms\n    B:1.00ms\n    C:2.00ms\n");
}

TEST_F(DebugProfilerTest, CountersAreListedUnderTheirSection) {
    DebugProfiler profiler(8);
    profiler.Reset();
    profiler.BeginSection("Rocks");
    for (int i = 0; i < 3; ++i)
        profiler.Increment("calls");
    profiler.SetInt("visible", 12);
    const std::string counted = [&] {
        profiler.EndSection();
        return profiler.Dump();
    }();
    EXPECT_EQ(counted, "root:0.00ms\n  Rocks:0.00ms\n    calls:3\n    visible:12\n");
    profiler.BeginSection("Rocks");  // beginning again clears the values
    profiler.Increment("calls");
    profiler.SetInt("calls", 7);
    profiler.EndSection();
    EXPECT_EQ(profiler.Dump(), "root:0.00ms\n  Rocks:0.00ms\n    calls:7\n");
}

TEST_F(DebugProfilerTest, ExhaustedPoolsUnbalancedFramesAndNoOpenSectionAreHandled) {
    DebugProfiler profiler(2);
    profiler.Reset();
    profiler.BeginSection("A");
    profiler.BeginSection("dropped");  // no section left: A stays current
    profiler.Increment("on A");
    profiler.EndSection();  // closes A
    EXPECT_EQ(profiler._currSection(), profiler._rootSection());
    profiler.BeginSection("A");
    profiler.FinalizeFrame();  // A is still open
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[DebugProfiler] Finalize error"});
    EXPECT_EQ(profiler.Dump(), "root:0.00ms\n  A:0.00ms\n");

    // Without any open section a section is a top-level one beside the root, never a crash.
    DebugProfiler fresh(4);
    fresh.BeginSection("first");
    fresh.EndSection();
    fresh.BeginSection("second");
    fresh.Increment("n");
    fresh.EndSection();
    fresh.EndSection();  // nothing open: nothing happens
    fresh.SetInt("lost", 1);
    EXPECT_EQ(fresh.Dump(), "first:0.00ms\nsecond:0.00ms\n  n:1\n");
}

TEST_F(DebugProfilerTest, EndingWithDumpWritesTheSubtreeToTheLog) {
    DebugProfiler profiler(8);
    profiler.Reset();
    profiler.BeginSection("Frame", "Physics");
    Wait(0.5);
    profiler.EndSection(true);
    EXPECT_EQ(log_.Infos(), (std::vector<std::string>{"Frame:500.00ms", "  Physics:500.00ms"}));
}

TEST_F(DebugProfilerTest, MainProfilerStartsOffAndDrawsEachFrameWhileOn) {
    platform::Screen::SetSize(1000, 2000);
    RecordingGuiBackend gui;
    VelmEngine::MainProfiler* profiler = VelmEngine::MainProfiler::_pInstance();
    ASSERT_NE(profiler, nullptr);
    EXPECT_EQ(profiler->sceneObject().name(), "VelmEngine.MainProfiler");
    EXPECT_FALSE(profiler->_pIsEnabled());
    EXPECT_EQ(VelmEngine::MainProfiler::_pInstance(), profiler);
    profiler->BeginSection("off");  // not recorded while switched off
    EXPECT_EQ(profiler->Dump(), "");

    profiler->_outputRectNorm = platform::Rect(0.5f, 0.25f, 0.5f, 0.5f);
    profiler->_pIsEnabled(true);
    Frames(1);  // the first frame resets
    profiler->BeginSection("Update");
    Wait(0.25);
    profiler->EndSection();
    platform::Gui::RunPass();
    const auto boxes = gui.CallsOf(RecordingGuiBackend::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->text, "root:250.00ms\n  Update:250.00ms\n");
    EXPECT_EQ(*boxes[0]->rect, platform::Rect(500, 500, 500, 1000));
    EXPECT_EQ(boxes[0]->backgroundColor, platform::Color(0, 0, 0, 0.5f));
    EXPECT_EQ(boxes[0]->style.fontSize, DebugProfiler::_defaultGuiStyle().fontSize);
    EXPECT_EQ(profiler->Dump(), "root:0.00ms\n");  // the next frame's tree

    profiler->_pIsEnabled(false);
    platform::Gui::RunPass();
    EXPECT_TRUE(gui.CallsOf(RecordingGuiBackend::Kind::Box).empty());
}

TEST_F(DebugProfilerTest, FrameRateIsTheCountOverTheConfiguredPeriod) {
    struct Case {
        float period;
        float expectedPeriod;
        int frames;
        double frameTime;
        float fps;
    } cases[] = {
        {0.5f, 0.5f, 31, 1.0 / 60.0, 62},  // 30 frames reach 0.5 s exactly, the 31st passes it
        {0.5f, 0.5f, 30, 1.0 / 60.0, 0},   {0.0f, 0.5f, 31, 1.0 / 60.0, 62},
        {-1.0f, 0.5f, 31, 1.0 / 60.0, 62}, {1.0f, 1.0f, 11, 0.1, 11},
    };
    for (const Case& c : cases) {
        SetUp();
        VelmEngine::FrameRateTracker tracker(c.period);
        EXPECT_EQ(tracker._measurePeriod(), c.expectedPeriod);
        for (int i = 0; i < c.frames; ++i) {
            Wait(c.frameTime);
            tracker.Update();
        }
        EXPECT_EQ(tracker._pCurrentFps(), c.fps) << c.period << " " << c.frames;
    }
}

TEST_F(DebugProfilerTest, FpsDisplayFormatsWithItsDecimalsAndDrawsAtItsAnchor) {
    platform::Screen::SetSize(800, 600);
    RecordingGuiBackend gui;
    auto& display = platform::SceneObject::Create("Fps").AddComponent<DebugFPSDisplay>();
    display._measurePeriod = 2.0f;
    display._decimalPlaces = 2;
    display._guiTextPosAdjustNorm = platform::Vector2(0.1f, 0.5f);
    display.enabled(false);
    display.enabled(true);  // takes the period
    EXPECT_EQ(display._pCurrentFpsString(), "0.00");
    Frames(119, 0.01688);  // 118 frames end at 1.99 s, the 119th passes 2 s
    EXPECT_EQ(display._pCurrentFpsString(), "59.50");
    display._decimalPlaces = 0;
    EXPECT_EQ(display._pCurrentFpsString(), "60");  // 59.5 rounds away from zero

    platform::Gui::RunPass();
    const auto labels = gui.CallsOf(RecordingGuiBackend::Kind::Label);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "60");
    EXPECT_EQ(*labels[0]->rect, platform::Rect(80, 300, 800, 600));
    EXPECT_EQ(labels[0]->style.alignment, platform::TextAnchor::UpperCenter);
    EXPECT_EQ(labels[0]->style.fontSize, 40);
    EXPECT_EQ(DebugFPSDisplay::_sGuiTextPosNorm().at(platform::TextAnchor::LowerRight),
              platform::Vector2(1, 1));
}

// Work that takes 10 ms of real time in each frame's updates.
class TenMillisecondUpdate : public platform::Component {
  public:
    platform::FakeClock* clock = nullptr;
    void OnUpdate() override { clock->Advance(0.010); }
};

// Runs the GUI pass inside the render phase, as the window's renderer does.
class GuiPassInRender : public platform::FrameSystem {
  public:
    void Render() override { platform::Gui::RunPass(); }
};

TEST_F(DebugProfilerTest, FramePhasesAddUpOverTheRunForTheDumpAtExit) {
    FramePhaseProfiler phases(true);
    platform::SceneObject::Create("Work").AddComponent<TenMillisecondUpdate>().clock = clock_;
    Frames(2, 0.0625);
    // The root covers 2 x 62.5 ms between frames plus 2 x 10 ms of updates.
    EXPECT_EQ(phases.DumpRun(),
              "root:145.00ms\n  Physics:0.00ms\n  Updates:20.00ms\n  Animation:0.00ms\n  LateUpdates:0.00ms\n"
              "  Render:0.00ms\n");
    const auto file = std::filesystem::temp_directory_path() / "velm-profile-test.txt";
    EXPECT_TRUE(phases.WriteRunDump(file.string()));
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    EXPECT_FALSE(phases.WriteRunDump("/nonexistent-folder/profile.txt"));
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{
                  "[FramePhaseProfiler] Cannot write the profile to /nonexistent-folder/profile.txt"});
}

TEST_F(DebugProfilerTest, FramePhasesShowInTheMainProfilerOnlyWhileItIsOn) {
    RecordingGuiBackend gui;
    GuiPassInRender render;
    world().AddSystem(render);
    FramePhaseProfiler phases;
    platform::SceneObject::Create("Work").AddComponent<TenMillisecondUpdate>().clock = clock_;
    Frames(1);
    EXPECT_EQ(VelmEngine::MainProfiler::_pExisting(), nullptr);  // switched off costs no profiler
    VelmEngine::MainProfiler::_pInstance()->_pIsEnabled(true);
    Frames(2, 0.0625);
    const auto boxes = gui.CallsOf(RecordingGuiBackend::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // One frame: from the last GUI pass to this one, the render section closed as the pass began.
    EXPECT_EQ(boxes[0]->text,
              "root:72.50ms\n  Physics:0.00ms\n  Updates:10.00ms\n  Animation:0.00ms\n  LateUpdates:0.00ms\n"
              "  Render:0.00ms\n");
    EXPECT_TRUE(log_.Warnings().empty());
    EXPECT_EQ(phases.DumpRun(), "");
    VelmEngine::MainProfiler::_pInstance()->_pIsEnabled(false);
    Frames(1);
    EXPECT_TRUE(gui.CallsOf(RecordingGuiBackend::Kind::Box).empty());
    world().RemoveSystem(render);
}

}  // namespace
