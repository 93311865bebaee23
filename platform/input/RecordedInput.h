#pragma once
// The two ends of a recorded session: an input source that writes every frame's input (and time
// step) as it reaches the engine, and one that plays a recording back frame by frame.

#include <cstdint>
#include <optional>

#include "platform/input/InputRecording.h"
#include "platform/input/InputSource.h"

namespace platform {

// Passes another source's input through and writes it, with the frame's time step and screen
// size, to a recording. The time step is the one the world is running this frame, so the source
// must be polled from the frame's input phase (as the InputSystem does).
class RecordingInput final : public InputSource {
  public:
    RecordingInput(InputSource& source, RecordingWriter& writer) : source_(&source), writer_(&writer) {}
    InputSnapshot Poll() override;

  private:
    InputSource* source_;
    RecordingWriter* writer_;
};

// Gives a recording's frames back: NextFrame(), before each frame, gives the screen the frame's
// size and returns its step (none once every frame has been played); that frame's Poll() gives
// its input.
class PlaybackInput final : public InputSource {
  public:
    explicit PlaybackInput(const Recording& recording) : recording_(&recording) {}
    std::optional<double> NextFrame();
    InputSnapshot Poll() override;
    // Frames whose input has been handed out.
    std::int64_t played() const { return static_cast<std::int64_t>(next_); }
    bool finished() const { return next_ >= recording_->frames.size(); }

  private:
    const Recording* recording_;
    std::size_t next_ = 0;
};

}  // namespace platform
