#pragma once
// `--record FILE`: writes the session's start (seed, screen, scene, device clock, the saved
// preferences) and then every frame's input and time step as it reaches the engine, with the
// game's digest every 60 frames and at the end. The run's clock follows its frames, so that a
// replay sees the same times.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/InputRecording.h"
#include "platform/input/RecordedInput.h"
#include "platform/scene/World.h"

namespace velm::app {

class SessionRecorder final : public platform::FrameSystem {
  public:
    // Reads the starting save from the preferences and writes the header; none, with `error`
    // set, when the save cannot be read or the file cannot be written. The screen size must be
    // final (the window open) and the seed set.
    static std::unique_ptr<SessionRecorder> Start(const std::filesystem::path& file, const std::string& scene,
                                                  int seed, std::string& error);

    // The source the engine should poll: `source`'s input, written down on the way.
    platform::InputSource& Record(platform::InputSource& source);
    void Render() override;
    // Writes the final digest; false with `error` set when the file could not be written.
    bool Finish(std::string& error);
    std::int64_t frames() const { return writer_->frames(); }

  private:
    explicit SessionRecorder(std::unique_ptr<platform::RecordingWriter> writer)
        : writer_(std::move(writer)) {}

    std::unique_ptr<platform::RecordingWriter> writer_;
    std::optional<platform::RecordingInput> input_;
    std::int64_t lastDigestFrame_ = 0;
};

}  // namespace velm::app
