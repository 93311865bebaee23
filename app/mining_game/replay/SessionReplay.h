#pragma once
// `--replay FILE`: starts from a recording's save in a temporary data folder (never the
// player's), with its seed, screen size, scene and clock, feeds its frames' input and time steps
// to the engine one by one, and compares the game's digest with the stored ones every 60 frames
// and at the end.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/InputRecording.h"
#include "platform/input/RecordedInput.h"
#include "platform/scene/World.h"

namespace velm::app {

struct ReplayOutcome {
    std::int64_t frames = 0;
    std::uint64_t digest = 0;
    // The first frame whose digest differs from the recording's; none when none did.
    std::optional<std::int64_t> firstDivergingFrame;
    // The last stored digest that agreed (0: none did).
    std::int64_t lastAgreeingFrame = 0;
    // What happened, on one line.
    std::string line;
    bool matches() const { return !firstDivergingFrame; }
};

class SessionReplay final : public platform::FrameSystem {
  public:
    static constexpr const char* TEMP_FOLDER_PREFIX = "velm-replay-";

    // Reads the recording; none with `error` ("<file>:<line>: ...") when it cannot be replayed.
    static std::unique_ptr<SessionReplay> Load(const std::filesystem::path& file, std::string& error);
    ~SessionReplay() override;

    const platform::RecordingHeader& header() const { return recording_.header; }
    std::int64_t recordedFrames() const { return static_cast<std::int64_t>(recording_.frames.size()); }

    // Makes the temporary data folder with the recorded save, seeds the random generator, sets
    // the screen size and the clock. False with `error` when the save cannot be laid out.
    bool Prepare(std::string& error);
    platform::PlaybackInput& input() { return input_; }
    void Render() override;
    // Compares the final state; call after the last frame, while the game still exists.
    ReplayOutcome Finish();
    // Closes the preferences and removes the temporary folder (also done on destruction).
    void CleanUp();

  private:
    SessionReplay(std::filesystem::path file, platform::Recording recording);
    void Check(std::int64_t frame, std::uint64_t digest);

    std::filesystem::path file_;
    platform::Recording recording_;
    platform::PlaybackInput input_;
    std::filesystem::path folder_;
    std::optional<std::int64_t> firstDiverging_;
    std::int64_t lastAgreeing_ = 0;
    std::int64_t lastChecked_ = 0;
};

}  // namespace velm::app
