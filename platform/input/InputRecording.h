#pragma once
// A recorded session: what a run started from and the input of each of its frames, in a
// line-based text file that is written as the run goes.
//
// Format, version 1 (UTF-8 text, one record per line, '\n' ends every line):
//
//   velm-input-recording 1            the first line: what the file is and its format version
//   seed 12345                        the random generator's seed
//   screen 1080 1920                  the screen size in pixels
//   scene "Game"                      the scene, as a JSON string
//   clock 1798000000000000            the device clock at the start, microseconds since 1970
//   pref ["Money","float","250.5"]    one per stored preference at the start: [key, type, value]
//   frames                            the header ends; the frames follow
//
// Then, per frame, the input changes since the frame before (starting from no input), each on
// its own line, closed by the frame's line:
//
//   down X Y        the pointer went down at (X, Y) (pixels from the bottom-left, y up)
//   up X Y          the pointer went up at (X, Y)
//   move X Y        the pointer moved to (X, Y) while staying up or down
//   tap N           N presses that began and ended between two frames
//   key CODE 1|0    a key (KeyCode number) went down or up
//   touches N       the number of touches changed
//   gyro 1|0 X Y Z  the gyroscope (enabled, gravity) changed
//   axis "NAME" V   a source axis changed
//   screen W H      the screen (the window) changed size to W x H pixels
//   f DT            closes the frame; DT is its time step in seconds ("f" alone: as the frame before)
//
// Between frames: "digest N HEX" (the state digest after frame N, every 60 frames) and, as the
// last line of a recording that ended normally, "end N HEX" (frames and the final digest).
// Numbers are written in their shortest exact form, so they read back bit for bit. A frame is
// whole once its "f" line ends with its newline: a file cut short (the process died) replays up
// to its last whole frame.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/prefs/PreferenceEntry.h"

namespace platform {

struct RecordingHeader {
    static constexpr const char* MAGIC = "velm-input-recording";
    static constexpr int VERSION = 1;
    // State digests are stored after every this many frames.
    static constexpr std::int64_t DIGEST_INTERVAL = 60;

    int seed = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string scene;
    std::int64_t clockMicroseconds = 0;
    std::vector<PreferenceEntry> preferences;
};

struct RecordedFrame {
    double deltaTime = 0;
    InputSnapshot input;
    // The screen size the frame ran with.
    int screenWidth = 0;
    int screenHeight = 0;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    // Frame number (1-based) to the digest stored after it.
    std::map<std::int64_t, std::uint64_t> digests;
    // Present when the recording ended normally: its final digest (after frames.size() frames).
    std::optional<std::uint64_t> finalDigest;
    // The recording has no "end" line: the run died, and what was written after its last whole
    // frame is left out.
    bool cutShort = false;
};

// The digest as 16 lower-case hex digits.
std::string DigestText(std::uint64_t digest);

class RecordingWriter {
  public:
    // Creates (or replaces) `file` and writes the header; check IsOpen() and error().
    RecordingWriter(const std::filesystem::path& file, const RecordingHeader& header);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }
    std::int64_t frames() const { return frames_; }

    // Each call is flushed to the operating system before it returns.
    void WriteFrame(double deltaTime, const InputSnapshot& input, int screenWidth, int screenHeight);
    void WriteDigest(std::int64_t frame, std::uint64_t digest);
    void WriteEnd(std::uint64_t digest);

  private:
    void Line(const std::string& text);
    void Flush();

    std::FILE* file_ = nullptr;
    std::string error_;
    std::string path_;
    InputSnapshot last_;
    std::optional<double> lastDeltaTime_;
    int lastScreenWidth_ = 0;
    int lastScreenHeight_ = 0;
    std::int64_t frames_ = 0;
    bool ended_ = false;
};

struct RecordingReadResult {
    std::optional<Recording> recording;
    // One line: "<file>:<line>: <what is wrong>" when the file cannot be replayed.
    std::string error;
    bool ok() const { return recording.has_value(); }
};

RecordingReadResult ReadRecording(const std::filesystem::path& file);
// The same from text already read; `name` is the file name messages give.
RecordingReadResult ParseRecording(const std::string& text, const std::string& name);

}  // namespace platform
