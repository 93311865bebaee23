#include "platform/input/RecordedInput.h"

#include "platform/scene/Time.h"

namespace platform {

InputSnapshot RecordingInput::Poll() {
    InputSnapshot input = source_->Poll();
    writer_->WriteFrame(Time::values().unscaledDeltaTime, input);
    return input;
}

std::optional<double> PlaybackInput::NextFrameTime() const {
    if (finished()) return std::nullopt;
    return recording_->frames[next_].deltaTime;
}

InputSnapshot PlaybackInput::Poll() {
    // Past the end the last input stays (a loop that runs on sees no new presses).
    if (finished()) {
        InputSnapshot last = recording_->frames.empty() ? InputSnapshot{} : recording_->frames.back().input;
        last.pressesSinceLastFrame = 0;
        return last;
    }
    return recording_->frames[next_++].input;
}

}  // namespace platform
