#pragma once
// A sound: decoded from a WAV file under assets/audio/ or made from a tone description. A data
// asset, so components keep it in a Ref<AudioClip> field; in scene files such a field is
//   "_PlayMineHit": "MineHit"              (assets/audio/MineHit.wav, or MineHit.json with a tone)
//   "_PlayMineHit": { "audio": "MineHit" }  (the same)
//   "_PlayMineHit": { "asset": "MineHit" }  (a data asset under resources: {"asset": "AudioClip",
//                                            "fields": {"file": "MineHit.wav"}} or {"tone": {...}})

#include <memory>
#include <string>

#include "platform/audio/AudioSamples.h"
#include "platform/audio/ToneGenerator.h"
#include "platform/core/AssetCensus.h"
#include "platform/scene/Asset.h"

namespace platform {

class AudioClip : public Asset {
    VELM_OBJECT(AudioClip, Asset)

  public:
    static constexpr const char* LOG_TAG = "[AudioClip] ";

    // Configuration of a clip kept as a data asset: a WAV file under assets/audio/, or else a tone
    // (one without a duration makes no sound).
    std::string file;
    ToneSpec tone = SilentTone();

    // The clip of that name under assets/audio/ (<name>.wav, else <name>.json holding a tone),
    // read once and kept; none (errors logged once) when there is none.
    static AudioClip* Load(const std::string& name);
    // A clip of the given samples (the engine's AudioClip.Create and SetData in one).
    static AudioClip& Create(const std::string& name, AudioSamples samples);
    static AudioClip* FromTone(const std::string& name, const ToneSpec& tone);

    float length() const;
    int samples() const;  // frames
    int channels() const;
    int frequency() const;
    // The sound, shared with whatever plays it; none for a clip that failed to load.
    const std::shared_ptr<const AudioSamples>& data() const { return data_; }
    // The name it was loaded by from assets/audio/ ("" for other clips).
    const std::string& audioName() const { return audioName_; }

    void OnAfterLoad() override;
    // Decoded samples are held as floats (the sound is decompressed when loaded).
    void AddToCensus(AssetCensus& census) const override;

  private:
    static ToneSpec SilentTone() {
        ToneSpec tone;
        tone.duration = 0;
        return tone;
    }

    std::shared_ptr<const AudioSamples> data_;
    std::string audioName_;
};

// Scene files name a clip by its name under assets/audio/; other reference forms work as for
// any asset.
template <>
struct FieldTraits<Ref<AudioClip>> {
    static std::string TypeName() { return "reference"; }
    static Object* Accept(Object& found) {
        return dynamic_cast<AudioClip*>(&found) != nullptr ? &found : nullptr;
    }
    static void Read(Ref<AudioClip>& field, const nlohmann::json& value, FieldContext& context);
    static nlohmann::json Write(const Ref<AudioClip>& field, FieldContext& context);
    static void Copy(const Ref<AudioClip>& from, Ref<AudioClip>& to, FieldContext&) { to = from; }
};

}  // namespace platform
