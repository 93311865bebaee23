/*
 * Records a session: Start writes the header and sets the world's clock, Record wraps the engine's
 * input source, Render adds digests at intervals and Finish closes with the last one. They share
 * one writer, whose frame count decides when a digest is due.
 */
#include "app/mining_game/replay/SessionRecorder.h"

#include <chrono>

#include "app/mining_game/replay/GameDigest.h"
#include "platform/device/Screen.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/FrameTimeClock.h"

namespace velm::app {

std::unique_ptr<SessionRecorder> SessionRecorder::Start(const std::filesystem::path& file,
                                                        const std::string& scene, int seed,
                                                        std::string& error) {
    platform::RecordingHeader header;
    header.seed = seed;
    header.screenWidth = platform::Screen::width();
    header.screenHeight = platform::Screen::height();
    header.scene = scene;
    const auto now = std::chrono::system_clock::now();
    // The cast drops anything finer than a microsecond: 1.2345678 s is kept as 1234567.
    header.clockMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    if (!platform::Preferences::List(header.preferences)) {
        error = "cannot record: the saved progress cannot be read";
        return nullptr;
    }
    auto writer = std::make_unique<platform::RecordingWriter>(file, header);
    if (!writer->IsOpen()) {
        error = writer->error();
        return nullptr;
    }
    // The clock starts where the header says, to the microsecond the file keeps.
    platform::World::Get().SetClock(std::make_unique<platform::FrameTimeClock>(
        std::chrono::system_clock::time_point(std::chrono::microseconds(header.clockMicroseconds))));
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(writer)));
}

platform::InputSource& SessionRecorder::Record(platform::InputSource& source) {
    // The wrapper lives inside this object, so the returned reference must not outlive the
    // recorder, and a second call replaces the wrapper.
    input_.emplace(source, *writer_);
    return *input_;
}

void SessionRecorder::Render() {
    const std::int64_t frame = writer_->frames();
    // Frame 0 has nothing to compare. With an interval of 60, a second Render while the count is
    // still 60 writes no second digest.
    if (frame > 0 && frame % platform::RecordingHeader::DIGEST_INTERVAL == 0 && frame != lastDigestFrame_) {
        writer_->WriteDigest(frame, GameDigest());
        lastDigestFrame_ = frame;
    }
}

bool SessionRecorder::Finish(std::string& error) {
    // The writer is checked after this write, so a failure here is reported as well.
    writer_->WriteEnd(GameDigest());
    if (!writer_->IsOpen()) {
        error = writer_->error();
        return false;
    }
    return true;
}

}  // namespace velm::app
