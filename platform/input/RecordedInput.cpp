/*
 * Records input on its way to the engine, or plays it back from a recording. In playback both
 * calls share one cursor: NextFrame reads the frame at it, and Poll hands out that frame's input
 * and moves on, so NextFrame must come first.
 */
#include "platform/input/RecordedInput.h"

#include "platform/device/Screen.h"
#include "platform/scene/Time.h"

namespace platform {

InputSnapshot RecordingInput::Poll() {
    InputSnapshot input = source_->Poll();
    writer_->WriteFrame(Time::values().unscaledDeltaTime, input, Screen::width(), Screen::height());
    return input;
}

std::optional<double> PlaybackInput::NextFrame() {
    if (finished()) return std::nullopt;
    const RecordedFrame& frame = recording_->frames[next_];
    if (frame.screenWidth != Screen::width() || frame.screenHeight != Screen::height())
        Screen::SetSize(frame.screenWidth, frame.screenHeight);
    return frame.deltaTime;
}

InputSnapshot PlaybackInput::Poll() {
    // Past the end the last input stays (a loop that runs on sees no new presses).
    if (finished()) {
        InputSnapshot last = recording_->frames.empty() ? InputSnapshot{} : recording_->frames.back().input;
        last.pressesSinceLastFrame = 0;
        return last;
    }
    // Only this step advances playback; repeated NextFrame calls return the same frame's step.
    return recording_->frames[next_++].input;
}

}  // namespace platform
