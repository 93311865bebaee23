#pragma once
// The world's sound: a mixer for every AudioSource and the output it goes to, chosen when the
// system is made. The program (or a test) creates one and adds it to the world; sources find it
// through current(). Silent is the default and never touches SDL; the device is used only when
// asked for and when it opens, else the system falls back to silent.
//
//   platform::AudioSystem audio(platform::AudioOutput::Device);
//   platform::World::Get().AddSystem(audio);

#include <cstdint>
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Event.h"
#include "platform/scene/World.h"

namespace platform {

class AudioClip;
class AudioSource;
class SdlAudioDevice;

class AudioSystem final : public FrameSystem {
  public:
    static constexpr const char* LOG_TAG = "[AudioSystem] ";
    static constexpr int kSampleRate = 48000;

    explicit AudioSystem(AudioOutput requested = AudioOutput::Silent, int sampleRate = kSampleRate);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system alive now, or null.
    static AudioSystem* current();

    // What the sound really goes to.
    AudioOutput output() const { return output_; }
    AudioMixer& mixer() { return mixer_; }
    // Tells systems apart, even one made where an old one was.
    std::uint64_t serial() const { return serial_; }

    // Silent output: plays the voices out by the frame's real time.
    void Render() override;

    // Every clip a source starts (its main clip or a one-shot) with the volume scale it was given,
    // as it starts: what played, for tests and tools, which the mixer's samples do not tell.
    EventSink<const AudioSource&, const AudioClip&, float> onPlay() { return onPlay_.Sink(); }
    // Called by the source that starts the clip.
    void ReportPlay(const AudioSource& source, const AudioClip& clip, float volumeScale) const {
        onPlay_.Raise(source, clip, volumeScale);
    }

  private:
    Event<const AudioSource&, const AudioClip&, float> onPlay_;
    AudioMixer mixer_;  // outlives the device, whose thread calls into it
    std::unique_ptr<SdlAudioDevice> device_;
    AudioOutput output_ = AudioOutput::Silent;
    std::uint64_t serial_;
};

}  // namespace platform
