// The recording file: what is written reads back bit for bit, a file cut short anywhere in its
// frames replays its whole frames, bad files are refused with their line, and a recorded
// session played back gives the frame loop the same input and time steps.

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/input/InputRecording.h"
#include "platform/input/RecordedInput.h"
#include "platform/scene/FrameTimeClock.h"
#include "platform/scene/Time.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

namespace fs = std::filesystem;
using platform::InputSnapshot;
using platform::KeyCode;
using platform::Recording;
using platform::RecordingHeader;
using platform::Vector2;
using platform::Vector3;

// Unlike ==, this tells 0.0 from -0.0 and accepts a NaN with the same bits.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Compares field by field, floats by their bits.
::testing::AssertionResult SameInput(const InputSnapshot& a, const InputSnapshot& b) {
    // Stops at the first difference and names the field, so a failed frame says what was lost.
    if (a.pointerHeld != b.pointerHeld) return ::testing::AssertionFailure() << "pointerHeld";
    if (!SameBits(a.pointerPosition.x, b.pointerPosition.x) ||
        !SameBits(a.pointerPosition.y, b.pointerPosition.y))
        return ::testing::AssertionFailure()
               << "pointerPosition " << a.pointerPosition.x << "," << a.pointerPosition.y << " vs "
               << b.pointerPosition.x << "," << b.pointerPosition.y;
    if (a.touchCount != b.touchCount) return ::testing::AssertionFailure() << "touchCount";
    if (a.keys != b.keys) return ::testing::AssertionFailure() << "keys";
    // With equal sizes, finding each name of `a` in `b` is enough to show that the names match.
    // The check with contains comes before at, which would throw on a missing name.
    if (a.axes.size() != b.axes.size()) return ::testing::AssertionFailure() << "axes";
    for (const auto& [name, value] : a.axes)
        if (!b.axes.contains(name) || !SameBits(b.axes.at(name), value))
            return ::testing::AssertionFailure() << "axis " << name;
    if (a.gyroEnabled != b.gyroEnabled || !SameBits(a.gravity.x, b.gravity.x) ||
        !SameBits(a.gravity.y, b.gravity.y) || !SameBits(a.gravity.z, b.gravity.z))
        return ::testing::AssertionFailure() << "gyro";
    if (a.pressesSinceLastFrame != b.pressesSinceLastFrame) return ::testing::AssertionFailure() << "presses";
    return ::testing::AssertionSuccess();
}

// Keys, axes, touches and gyro keep their defaults, so a frame built from this changes nothing but
// the pointer.
InputSnapshot Pointer(bool held, float x, float y) {
    InputSnapshot s;
    s.pointerHeld = held;
    s.pointerPosition = Vector2(x, y);
    return s;
}

// Frames that use every kind of input record, with awkward numbers.
std::vector<platform::RecordedFrame> SampleFrames() {
    std::vector<platform::RecordedFrame> frames;
    int width = 1080, height = 1920;  // as the header says
    // The lambda captures width and height by reference, so assigning them later changes the size
    // stored in the frames added after that, and in none before.
    auto add = [&](double dt, InputSnapshot s) { frames.push_back({dt, std::move(s), width, height}); };
    add(1.0 / 60.0, InputSnapshot{});
    add(1.0 / 60.0, Pointer(true, 540.0f, 0.1f));            // down
    // Negative zero equals zero under ==, so only the comparison by bits notices if its sign is
    // lost in the file.
    add(0.0171234567891, Pointer(true, 541.25f, -0.0f));     // moved while held; a new step
    add(0.0171234567891, Pointer(false, 1e-7f, 1919.999f));  // up elsewhere
    InputSnapshot tap = Pointer(false, 300.0f, 200.0f);
    tap.pressesSinceLastFrame = 2;  // two presses between frames
    width = 1920;                   // the window turned
    height = 1080;
    add(0.02, tap);
    // The pointer stays where the tap left it, and the press count is back at its default, so this
    // frame adds key, touch, gyro and axis changes alone.
    InputSnapshot keys = Pointer(false, 300.0f, 200.0f);
    keys.keys[static_cast<std::size_t>(KeyCode::Space)] = true;
    keys.keys[static_cast<std::size_t>(KeyCode::A)] = true;
    keys.touchCount = 2;
    keys.gyroEnabled = true;
    keys.gravity = Vector3(0.0f, -9.80665f, 0.333333343f);
    keys.axes["Mouse X"] = -0.5f;
    // The name holds spaces, quotes and a non-ASCII letter, so it survives only if names are
    // quoted and escaped. The value lies just above the smallest normal float.
    keys.axes["tilt \"quoted\" é"] = 3.0e-38f;
    // Zero is the lowest time step a file may hold; the reader accepts 0 to 1.
    add(0.0, keys);
    InputSnapshot later = keys;
    later.keys[static_cast<std::size_t>(KeyCode::Space)] = false;  // a key up
    later.axes.erase("Mouse X");                                   // an axis gone
    later.axes["tilt \"quoted\" é"] = 1.0f;
    later.touchCount = 0;
    later.gyroEnabled = false;
    add(1.0 / 3.0, later);
    add(1.0 / 3.0, later);  // nothing changed at all
    return frames;
}

// Values picked to strain the text form: a negative seed, a clock that needs more than 32 bits,
// quotes and a backslash inside strings, and preferences of three types, float, integer and
// string, whose type must come back too.
RecordingHeader SampleHeader() {
    RecordingHeader h;
    h.seed = -123456;
    h.screenWidth = 1080;
    h.screenHeight = 1920;
    h.scene = "levels/a scene \"x\".json";
    h.clockMicroseconds = 1798000000123456;
    h.preferences = {{"Money", 0.1f},
                     {"Power", 6.0f},
                     {"Stage", std::int32_t{-7}},
                     {"key with \"quotes\" and ünïcode", std::string("a;b:c \"d\"\\")}};
    return h;
}

class InputRecordingTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The process id and the test name keep the paths apart when tests run side by side.
        file_ = fs::temp_directory_path() /
                ("velm-recording-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rec");
    }
    void TearDown() override {
        // The overload with an error code does not throw, so tests that never wrote the file can
        // end normally as well.
        std::error_code ec;
        fs::remove(file_, ec);
        WorldFixture::TearDown();
    }
    // The sample written with a digest after frame 3 and, when `end`, the end line.
    std::string WriteSample(bool end) {
        {
            // The inner scope destroys the writer before the file is opened for reading, so
            // nothing it still holds can be missing from the returned text.
            platform::RecordingWriter writer(file_, SampleHeader());
            EXPECT_TRUE(writer.IsOpen()) << writer.error();
            const auto frames = SampleFrames();
            for (std::size_t i = 0; i < frames.size(); ++i) {
                writer.WriteFrame(frames[i].deltaTime, frames[i].input, frames[i].screenWidth,
                                  frames[i].screenHeight);
                // Index 2 is the third frame: digests name frames counted from 1.
                if (i == 2) writer.WriteDigest(3, 0x0123456789abcdefull);
            }
            if (end) writer.WriteEnd(0xfedcba9876543210ull);
        }
        // Binary mode keeps the bytes as they are on disk, which matters because a test cuts this
        // text at byte offsets.
        std::ifstream in(file_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path file_;
};

TEST_F(InputRecordingTest, WhatIsWrittenReadsBackBitForBit) {
    WriteSample(true);
    platform::RecordingReadResult read = platform::ReadRecording(file_);
    ASSERT_TRUE(read.ok()) << read.error;
    const Recording& r = *read.recording;
    const RecordingHeader expected = SampleHeader();
    EXPECT_EQ(r.header.seed, expected.seed);
    EXPECT_EQ(r.header.screenWidth, expected.screenWidth);
    EXPECT_EQ(r.header.screenHeight, expected.screenHeight);
    EXPECT_EQ(r.header.scene, expected.scene);
    EXPECT_EQ(r.header.clockMicroseconds, expected.clockMicroseconds);
    EXPECT_EQ(r.header.preferences, expected.preferences);  // floats compare exactly here
    const auto frames = SampleFrames();
    ASSERT_EQ(r.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // An exact comparison of doubles: a step such as 1.0 / 60.0 must be written with enough
        // digits to come back as the same value.
        EXPECT_EQ(r.frames[i].deltaTime, frames[i].deltaTime) << "frame " << i + 1;
        EXPECT_TRUE(SameInput(r.frames[i].input, frames[i].input)) << "frame " << i + 1;
        EXPECT_EQ(r.frames[i].screenWidth, frames[i].screenWidth) << "frame " << i + 1;
        EXPECT_EQ(r.frames[i].screenHeight, frames[i].screenHeight) << "frame " << i + 1;
    }
    EXPECT_EQ(r.digests, (std::map<std::int64_t, std::uint64_t>{{3, 0x0123456789abcdefull}}));
    // Fails also when no final digest was read, since an empty optional never equals a value.
    EXPECT_EQ(r.finalDigest, 0xfedcba9876543210ull);
    EXPECT_FALSE(r.cutShort);
}

TEST_F(InputRecordingTest, AFileCutAnywhereInItsFramesKeepsItsWholeFrames) {
    const std::string text = WriteSample(false);
    // The searched text is 8 characters long, so this is the offset of the first byte after the
    // header. If it were not found, npos + 8 would wrap around to 7, which is why the next check
    // compares with the same sum.
    const std::size_t framesBegin = text.find("\nframes\n") + 8;
    ASSERT_NE(framesBegin, std::string::npos + 8);
    // Starts with no frame bytes at all and ends with the full text. Even that counts as cut
    // short, because the sample is written here without its end line.
    for (std::size_t length = framesBegin; length <= text.size(); ++length) {
        const std::string cut = text.substr(0, length);
        platform::RecordingReadResult read = platform::ParseRecording(cut, "cut.rec");
        ASSERT_TRUE(read.ok()) << "cut at " << length << ": " << read.error;
        // Whole frames: "f" lines that end with their newline.
        std::size_t whole = 0;
        // getline sets eof when the last line has no newline, so a partial line is not counted. A
        // cut inside "f 0.02" can leave "f 0.0", which looks complete but holds the wrong step. A
        // bare "f" is a frame line without a step of its own.
        std::istringstream lines(cut);
        for (std::string line; std::getline(lines, line);)
            if (!lines.eof() && (line == "f" || line.rfind("f ", 0) == 0)) ++whole;
        EXPECT_EQ(read.recording->frames.size(), whole) << "cut at " << length;
        EXPECT_TRUE(read.recording->cutShort);
        EXPECT_FALSE(read.recording->finalDigest);
    }
}

// One refused text: `what` becomes the test's name, `line` is the line the error must give,
// counted from 1, and `says` is a part of the message.
struct BadFile {
    const char* what;
    const char* text;
    int line;
    const char* says;
};

class BadRecordingTest : public ::testing::TestWithParam<BadFile> {};

constexpr const char* kHead = "velm-input-recording 1\nseed 1\nscreen 10 20\nscene \"Game\"\nframes\n";

TEST_P(BadRecordingTest, IsRefusedWithOneLineNamingFileAndLine) {
    const BadFile& bad = GetParam();
    std::string text = bad.text;
    if (text.rfind("+", 0) == 0) text = kHead + text.substr(1);  // "+..." follows a good header
    platform::RecordingReadResult read = platform::ParseRecording(text, "dir/x.rec");
    ASSERT_FALSE(read.ok()) << bad.what;
    // rfind with position 0 looks only at the start, so the error must begin with the file name
    // and line.
    EXPECT_EQ(read.error.rfind("dir/x.rec:" + std::to_string(bad.line) + ": ", 0), 0u) << read.error;
    EXPECT_NE(read.error.find(bad.says), std::string::npos) << read.error;
    // The message has to fit on one line, even when it quotes input from the file.
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadRecordingTest,
    ::testing::Values(
        BadFile{"empty", "", 1, "not an input recording"},
        BadFile{"foreign", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 1, "not an input recording"},
        BadFile{"another text", "{\"objects\": []}\n", 1, "not an input recording"},
        BadFile{"newer version", "velm-input-recording 2\nseed 1\n", 1, "version 2 is not supported"},
        BadFile{"no version", "velm-input-recording\n", 1, "expected a format version"},
        BadFile{"cut in the header", "velm-input-recording 1\nseed 1\nscreen 10 2", 3,
                "cut short in its header"},
        BadFile{"header without frames", "velm-input-recording 1\nseed 1\n", 3, "cut short in its header"},
        BadFile{"no seed", "velm-input-recording 1\nscreen 1 1\nscene \"G\"\nframes\n", 4,
                "lacks its 'seed'"},
        BadFile{"bad screen", "velm-input-recording 1\nscreen 0 1\n", 2, "width and height"},
        BadFile{"bad preference", "velm-input-recording 1\npref [\"Money\",\"double\",\"1\"]\n", 2, "'pref'"},
        BadFile{"unknown header record", "velm-input-recording 1\ncolour red\n", 2, "not 'colour'"},
        BadFile{"garbled input", "+down 1 2\nmove 1 x\nf 0.1\n", 7, "not 'move 1 x'"},
        BadFile{"screen of no size", "+screen 0 5\nf 0.1\n", 6, "width and height"},
        BadFile{"key out of range", "+key 9999 1\nf 0.1\n", 6, "input record"},
        BadFile{"step out of range", "+f 7\n", 6, "time step of 0 to 1"},
        BadFile{"first step missing", "+f\n", 6, "first frame's time step"},
        BadFile{"digest of another frame", "+f 0.1\ndigest 2 0123456789abcdef\n", 7, "digest of frame 1"},
        BadFile{"short digest", "+f 0.1\ndigest 1 0123\n", 7, "16 hex digits"},
        BadFile{"lines after the end", "+f 0.1\nend 1 0123456789abcdef\nf 0.1\n", 8, "nothing after"}),
    [](const auto& param) {
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite, so two `what` texts must not differ in punctuation alone. The cast is needed
        // because isalnum is undefined for negative char values.
        std::string name = param.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(InputRecordingTest, AMissingFileNamesItself) {
    // Nothing has written the file in this test. The error begins with the path alone, as there is
    // no line to name.
    platform::RecordingReadResult read = platform::ReadRecording(file_);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error.rfind(file_.string() + ": cannot be read", 0), 0u) << read.error;
}

// What the frame's per-frame phase saw of the input, and the step it ran.
struct SeenFrame {
    double dt;
    bool down, held, up;
    Vector2 position;
    double realSeconds;
    int screenWidth;
    // Compares each member with its own ==, so the doubles must match exactly.
    bool operator==(const SeenFrame&) const = default;
};

// Notes what game code would see through the static Input, Time and Screen calls during a frame.
// It is added after the input system both when recording and when playing back, so the two lists
// can be compared frame by frame.
class Watcher final : public platform::FrameSystem {
  public:
    void Animate() override {
        seen.push_back({platform::Time::values().unscaledDeltaTime, platform::Input::GetPointerDown(),
                        platform::Input::GetPointer(), platform::Input::GetPointerUp(),
                        platform::Input::pointerPosition(), platform::Time::realtimeSinceStartupAsDouble(),
                        platform::Screen::width()});
    }
    std::vector<SeenFrame> seen;
};

TEST_F(InputRecordingTest, APlayedBackSessionGivesTheFramesTheSameInputAndSteps) {
    // Recording: a script behind the recording source, uneven frame steps.
    platform::ScriptedInput script;
    std::vector<SeenFrame> recorded;
    // The screen starts at the size the header states, so the first frame agrees with the file.
    platform::Screen::SetSize(SampleHeader().screenWidth, SampleHeader().screenHeight);
    {
        // Input passes from the script through the recording source, which hands it on and writes
        // it, to the input system. Each object uses those declared before it, so they are also
        // destroyed in a workable order.
        platform::RecordingWriter writer(file_, SampleHeader());
        platform::RecordingInput recording(script, writer);
        platform::InputSystem input(recording);
        Watcher watcher;
        world().AddSystem(input);
        world().AddSystem(watcher);
        const double steps[] = {0.016, 0.02, 0.5, 0.016, 0.033, 0.016, 0.016};  // 0.5 is cut to 1/3
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            // Each change is made before the step of the same index, so that frame is the first to
            // see it. The tap at index 5 falls wholly between two frames.
            if (i == 1) script.Press(Vector2(10, 20));
            if (i == 2) script.MoveTo(Vector2(15, 25));
            if (i == 3) script.Release();
            if (i == 4) platform::Screen::SetSize(300, 500);  // the window was resized
            if (i == 5) script.Tap(Vector2(100, 200));
            clock_->Advance(steps[i]);
            world().Step(steps[i]);
        }
        writer.WriteEnd(0);
        // The systems are locals of this scope, so they must leave the world before the scope
        // ends.
        world().RemoveSystem(watcher);
        world().RemoveSystem(input);
        // Copied out because the watcher ends with this scope, as does the writer, before the file
        // is read.
        recorded = watcher.seen;
    }
    platform::RecordingReadResult read = platform::ReadRecording(file_);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.recording->frames[2].deltaTime, 1.0 / 3.0) << "the step the world ran, not the one asked";

    // Playback in a fresh world on the clock that follows the frames, from the recorded screen.
    platform::World::Reset(
        std::make_unique<platform::FrameTimeClock>(std::chrono::system_clock::time_point{}));
    // Input state left by the recorded session must not reach the first played frame.
    platform::StaticReset::ResetAll();
    // The recorded session ended at 300 by 500. Without going back to the header's size, the early
    // frames would see the wrong width.
    platform::Screen::SetSize(SampleHeader().screenWidth, SampleHeader().screenHeight);
    platform::PlaybackInput playback(*read.recording);
    platform::InputSystem input(playback);
    Watcher watcher;
    world().AddSystem(input);
    world().AddSystem(watcher);
    // NextFrame has to come before Step: it moves playback on to the next frame's input and
    // returns the step to run. It returns nothing after the last frame, which ends the loop.
    while (std::optional<double> dt = playback.NextFrame())
        world().Step(*dt);
    world().RemoveSystem(watcher);
    world().RemoveSystem(input);

    ASSERT_EQ(watcher.seen.size(), recorded.size());
    double sum = 0;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        // The recording's fake clock moved by the steps asked (0.5 among them); the frame clock
        // moves by the steps run.
        SeenFrame expected = recorded[i];
        // A running total that includes the current frame. After the third frame it is 0.016 +
        // 0.02 + 1/3, about 0.369, where the recording's clock had reached 0.536.
        expected.realSeconds = sum += recorded[i].dt;
        EXPECT_EQ(watcher.seen[i], expected) << "frame " << i + 1;
    }
    EXPECT_TRUE(playback.finished());
    EXPECT_EQ(playback.played(), 7);
}

}  // namespace
}  // namespace velm::test
