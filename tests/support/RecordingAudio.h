#pragma once
// A recording fake of the game's sound: a silent audio system, added to the world for the test's
// life, that notes every clip a source starts (which clip, on which object, at what volume scale)
// in order. Clips are told apart by their name.

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace velm::test {

class RecordingAudio {
  public:
    struct Played {
        std::string clip;
        std::string object;
        float volumeScale = 1;
    };

    RecordingAudio() {
        platform::World::Get().AddSystem(system_);
        system_.onPlay().Add(
            [this](const platform::AudioSource& source, const platform::AudioClip& clip, float volumeScale) {
                played_.push_back({clip.name(), source.sceneObject().name(), volumeScale});
            });
    }
    ~RecordingAudio() { platform::World::Get().RemoveSystem(system_); }
    RecordingAudio(const RecordingAudio&) = delete;
    RecordingAudio& operator=(const RecordingAudio&) = delete;

    const std::vector<Played>& played() const { return played_; }
    // The names of the clips started so far, in order.
    std::vector<std::string> Clips() const {
        std::vector<std::string> names;
        for (const Played& p : played_)
            names.push_back(p.clip);
        return names;
    }
    // The clips started since the last call.
    std::vector<std::string> TakeClips() {
        std::vector<std::string> names = Clips();
        played_.clear();
        return names;
    }

  private:
    platform::AudioSystem system_;
    std::vector<Played> played_;
};

}  // namespace velm::test
