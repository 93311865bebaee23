/*
 * Replays a recorded session and tells where it leaves the recording. Load reads the file, Prepare
 * must then set up the save, seed, screen and clock before the first frame, Render checks digests
 * as frames are played, and Finish compares the final state and words the result. CleanUp undoes
 * the data folder override and also runs from the destructor.
 */
#include "app/mining_game/replay/SessionReplay.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <system_error>
#include <variant>

#include "app/mining_game/replay/GameDigest.h"
#include "platform/device/Screen.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/scene/FrameTimeClock.h"

namespace velm::app {

namespace {

// A fresh folder of our own under the system's temporary folder.
std::optional<std::filesystem::path> MakeTemporaryFolder(std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return std::nullopt;
    }
    // mkdtemp needs the six X's at the very end and overwrites them in place, so the string must
    // be writable and holds the real folder name afterwards.
    std::string pattern = (base / (std::string(SessionReplay::TEMP_FOLDER_PREFIX) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a temporary folder in " + base.string();
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

bool Store(const platform::PreferenceEntry& entry) {
    // Integer and float are tried first; what remains is taken as a string.
    if (const auto* i = std::get_if<std::int32_t>(&entry.value))
        return platform::Preferences::SetInt(entry.key, *i);
    if (const auto* f = std::get_if<float>(&entry.value))
        return platform::Preferences::SetFloat(entry.key, *f);
    return platform::Preferences::SetString(entry.key, std::get<std::string>(entry.value));
}

}  // namespace

// `input_` is built from the member `recording_`, not from the moved-from parameter, so
// `recording_` must stay declared before it.
SessionReplay::SessionReplay(std::filesystem::path file, platform::Recording recording)
    : file_(std::move(file)), recording_(std::move(recording)), input_(recording_) {}

SessionReplay::~SessionReplay() {
    CleanUp();
}

std::unique_ptr<SessionReplay> SessionReplay::Load(const std::filesystem::path& file, std::string& error) {
    platform::RecordingReadResult read = platform::ReadRecording(file);
    if (!read.ok()) {
        error = read.error;
        return nullptr;
    }
    return std::unique_ptr<SessionReplay>(new SessionReplay(file, std::move(*read.recording)));
}

bool SessionReplay::Prepare(std::string& error) {
    std::optional<std::filesystem::path> folder = MakeTemporaryFolder(error);
    if (!folder) return false;
    // Set before anything else can fail, so that CleanUp also removes the folder of a Prepare that
    // stopped halfway.
    folder_ = *folder;
    // The override and the closing of the preferences come before the first Store; otherwise the
    // recorded values could land in the player's own save.
    platform::DataFolder::SetOverride(folder_);
    platform::Preferences::Close();
    for (const platform::PreferenceEntry& entry : recording_.header.preferences)
        if (!Store(entry)) {
            error = "cannot lay out the recorded save in " + folder_.string();
            return false;
        }
    platform::Random::InitState(recording_.header.seed);
    platform::Screen::SetSize(recording_.header.screenWidth, recording_.header.screenHeight);
    platform::World::Get().SetClock(
        std::make_unique<platform::FrameTimeClock>(std::chrono::system_clock::time_point(
            std::chrono::microseconds(recording_.header.clockMicroseconds))));
    return true;
}

// Frames without a stored digest are ignored. If 60 agrees, 120 differs and 180 agrees again, the
// result stays at last agreeing 60 and first diverging 120: once diverged, later frames change
// nothing.
void SessionReplay::Check(std::int64_t frame, std::uint64_t digest) {
    auto stored = recording_.digests.find(frame);
    if (stored == recording_.digests.end()) return;
    if (stored->second == digest) {
        if (!firstDiverging_) lastAgreeing_ = frame;
    } else if (!firstDiverging_) {
        firstDiverging_ = frame;
    }
}

void SessionReplay::Render() {
    const std::int64_t frame = input_.played();
    // `lastChecked_` keeps a repeated Render on the same played frame from computing the digest
    // again.
    if (frame > 0 && frame % platform::RecordingHeader::DIGEST_INTERVAL == 0 && frame != lastChecked_) {
        lastChecked_ = frame;
        Check(frame, GameDigest());
    }
}

ReplayOutcome SessionReplay::Finish() {
    ReplayOutcome out;
    out.frames = input_.played();
    out.digest = GameDigest();
    // The final digest only counts when all the input was played and the file holds one.
    const bool wholeRun = input_.finished() && recording_.finalDigest.has_value();
    // An earlier divergence is kept. If 60 and 120 agree but the end at frame 130 differs, 130 is
    // reported, although the runs may have parted anywhere after 120.
    if (wholeRun && !firstDiverging_ && *recording_.finalDigest != out.digest) firstDiverging_ = out.frames;
    // Also empty for a run that stopped early without a difference, so matches() is true there and
    // only the line tells that the end was not compared.
    out.firstDivergingFrame = firstDiverging_;
    out.lastAgreeingFrame = lastAgreeing_;

    std::string line = "replay of " + file_.string() + ": " + std::to_string(out.frames) +
                       " frames, digest " + platform::DigestText(out.digest);
    if (firstDiverging_) {
        line += ": differs from the recording; the first diverging frame is " +
                std::to_string(*firstDiverging_) + " (the digests agree up to frame " +
                std::to_string(lastAgreeing_) + ")";
    } else if (wholeRun) {
        line += ": matches the recording";
    } else {
        line += !input_.finished() ? ": stopped before the recording's end"
                                   : ": the recording was cut short after its last whole frame";
        // No divergence was found on this branch, so 0 here means that no stored digest was
        // compared.
        line += lastAgreeing_ > 0 ? "; its stored digests agree up to frame " + std::to_string(lastAgreeing_)
                                  : "; no stored digest to compare";
    }
    out.line = line;
    return out;
}

void SessionReplay::CleanUp() {
    // An empty path means that nothing was prepared or that it is already cleaned up, which makes
    // repeated calls harmless.
    if (folder_.empty()) return;
    platform::Preferences::Close();
    platform::DataFolder::ClearOverride();
    std::error_code ec;
    // A failed removal is ignored through the error code; this runs from the destructor, where a
    // throw would end the program.
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
}

}  // namespace velm::app
