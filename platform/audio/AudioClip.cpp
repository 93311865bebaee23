/*
 * Builds sound clips from WAV files, tone descriptions or samples handed over in code, each ending
 * in one immutable sample block that players share. A load by name goes through a cache, a name
 * check, the .wav and then the .json candidate, and is remembered whether it succeeds or fails. A
 * clip kept as a data asset goes another way: its reflected fields are filled first, and
 * OnAfterLoad then makes the sound from them. Scene fields reach either route through the
 * FieldTraits reader, which tells a sound name from other reference forms.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>

#include "platform/audio/WavDecoder.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/data/AssetsFolder.h"
#include "platform/data/DataErrorContext.h"
#include "platform/data/JsonText.h"

namespace platform {

void AudioClip::Reflect(TypeBuilder<AudioClip>& type) {
    type.Field("file", &AudioClip::file).Field("tone", &AudioClip::tone);
}
VELM_DEFINE_TYPE(AudioClip, "Velm.AudioClip")

namespace {

// An entry has three states: failed, a live clip, or a Ref that has gone empty. Load answers the
// first two from the cache and reads the files again for the third.
struct Loaded {
    Ref<AudioClip> clip;
    bool failed = false;
};

std::map<std::string, Loaded>& loaded() {
    static std::map<std::string, Loaded> cache;
    return cache;
}

// Clearing the cache also forgets failures, so after a reset a missing sound is looked for, and
// reported, once more.
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { loaded().clear(); });

std::filesystem::path AudioFolder() {
    return AssetsFolder::Root() / "audio";
}

// Forward slashes are allowed, so "ui/click" names a file in a subfolder. Two dots in a row are
// refused anywhere in the name, which also rules out "a..b".
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    return !std::filesystem::path(name).is_absolute();
}

std::shared_ptr<const AudioSamples> ReadWavFile(const std::filesystem::path& path, std::string& error) {
    auto bytes = AssetsFolder::ReadText(path);
    if (!bytes) {
        error = "a readable file";
        return nullptr;
    }
    auto samples = DecodeWav(*bytes, error);
    if (!samples) return nullptr;
    return std::make_shared<const AudioSamples>(std::move(*samples));
}

}  // namespace

AudioClip* AudioClip::Load(const std::string& name) {
    auto& cache = loaded();
    if (auto it = cache.find(name); it != cache.end()) {
        if (it->second.failed) return nullptr;
        if (it->second.clip) return it->second.clip.get();
    }
    // Logs the error and stores the failure under the requested name, so later loads of it return
    // null without touching the disk or logging again. It returns null itself so that each failing
    // step can end with one return statement.
    auto fail = [&](const std::string& file, const std::string& expected,
                    const std::string& path = {}) -> AudioClip* {
        Log::Error(LOG_TAG + DataError{file, path, expected}.ToString());
        cache[name] = Loaded{nullptr, true};
        return nullptr;
    };
    if (!IsPlainName(name)) return fail(name, "a name of a file in the audio folder");

    // With an error code, exists() reports a file system error as "not there" instead of throwing.
    // The extension is appended rather than replaced, so "hit.v2" looks for "hit.v2.wav".
    std::error_code ec;
    std::filesystem::path wav = AudioFolder() / (name + ".wav");
    std::filesystem::path json = AudioFolder() / (name + ".json");
    std::shared_ptr<const AudioSamples> samples;
    if (std::filesystem::exists(wav, ec)) {
        std::string error;
        samples = ReadWavFile(wav, error);
        if (!samples) return fail(wav.string(), error);
    } else if (std::filesystem::exists(json, ec)) {
        auto text = AssetsFolder::ReadText(json);
        if (!text) return fail(json.string(), "a readable file");
        DataErrors syntax;
        std::optional<nlohmann::json> parsed = JsonText::Parse(*text, json.string(), syntax);
        if (!parsed) return fail(json.string(), syntax.front().expected, syntax.front().path);
        const nlohmann::json& doc = *parsed;
        ToneSpec description;
        DataErrors errors;
        DataErrorContext context(errors, "");
        FieldTraits<ToneSpec>::Read(description, doc, context);
        // The reader collects errors instead of stopping, so the list has to be checked before the
        // description is used; only the first error is reported.
        if (!errors.empty()) return fail(json.string(), errors.front().expected, errors.front().path);
        std::string error;
        auto tone = GenerateTone(description, error);
        if (!tone) return fail(json.string(), error);
        samples = std::make_shared<const AudioSamples>(std::move(*tone));
    } else {
        return fail((AudioFolder() / name).string(), "a file " + name + ".wav or " + name + ".json");
    }
    auto clip = std::make_unique<AudioClip>();
    clip->name(name);
    clip->data_ = std::move(samples);
    clip->audioName_ = name;
    AudioClip& kept = static_cast<AudioClip&>(Asset::Adopt(std::move(clip)));
    // The cache keeps just a Ref, since Adopt has taken the clip itself. The entry is written
    // last, when the clip already has its samples and name.
    cache[name] = Loaded{Ref<AudioClip>(kept), false};
    return &kept;
}

AudioClip& AudioClip::Create(const std::string& name, AudioSamples samples) {
    auto clip = std::make_unique<AudioClip>();
    clip->name(name);
    // The channel count is brought into 1..2 before frames() divides by it. The resize then drops
    // an incomplete last frame: 7 values in 2 channels make 3 frames, so 6 values stay.
    if (samples.channels < 1) samples.channels = 1;
    if (samples.channels > 2) samples.channels = 2;
    samples.data.resize(static_cast<std::size_t>(samples.frames() * samples.channels));
    clip->data_ = std::make_shared<const AudioSamples>(std::move(samples));
    return static_cast<AudioClip&>(Asset::Adopt(std::move(clip)));
}

// Nothing is cached here: each successful call makes a separate clip, even for the same name.
AudioClip* AudioClip::FromTone(const std::string& name, const ToneSpec& description) {
    std::string error;
    auto samples = GenerateTone(description, error);
    if (!samples) {
        Log::Error(LOG_TAG, name + ": expected " + error);
        return nullptr;
    }
    return &Create(name, std::move(*samples));
}

// A clip kept as a data asset reads its sound once its fields are set.
void AudioClip::OnAfterLoad() {
    // Samples that are already present are kept. Otherwise a file name wins over the tone, and
    // unlike the name given to Load it includes the extension. On failure the clip stays without
    // data, which its getters report as zeros.
    if (data_) return;
    std::string error;
    if (!file.empty()) {
        if (!IsPlainName(file)) {
            Log::Error(LOG_TAG, "'" + name() + "': expected a file name in the audio folder, not " + file,
                       this);
            return;
        }
        data_ = ReadWavFile(AudioFolder() / file, error);
        if (!data_) Log::Error(LOG_TAG, (AudioFolder() / file).string() + ": expected " + error, this);
        return;
    }
    // An asset created empty in code has no sound until it is given one.
    if (tone.duration <= 0) return;
    auto samples = GenerateTone(tone, error);
    if (samples)
        data_ = std::make_shared<const AudioSamples>(std::move(*samples));
    else
        Log::Error(LOG_TAG, "'" + name() + "': expected " + error, this);
}

void AudioClip::AddToCensus(AssetCensus& census) const {
    // One second of stereo at 44100 Hz holds 88200 floats, counted as 352800 bytes on top of the
    // object itself.
    const std::int64_t samplesBytes =
        data_ ? static_cast<std::int64_t>(data_->data.size() * sizeof(float)) : 0;
    census.audioClips.push_back({name(), length(), channels(), "DecompressOnLoad",
                                 static_cast<std::int64_t>(sizeof(AudioClip)) + samplesBytes});
}

float AudioClip::length() const {
    if (!data_ || data_->frequency <= 0) return 0;
    return static_cast<float>(data_->frames()) / static_cast<float>(data_->frequency);
}
int AudioClip::samples() const {
    return data_ ? data_->frames() : 0;
}
int AudioClip::channels() const {
    return data_ ? data_->channels : 0;
}
int AudioClip::frequency() const {
    return data_ ? data_->frequency : 0;
}

// Null empties the field, while the error paths leave its earlier value in place. A string and an
// object whose single key is "audio" both go to Load; an object with further keys falls through to
// the context like any other reference.
void FieldTraits<Ref<AudioClip>>::Read(Ref<AudioClip>& field, const nlohmann::json& value,
                                       FieldContext& context) {
    if (value.is_null()) {
        field.Reset();
        return;
    }
    const nlohmann::json* name = value.is_string() ? &value : nullptr;
    if (value.is_object() && value.size() == 1 && value.contains("audio")) name = &value["audio"];
    if (name != nullptr) {
        if (!name->is_string()) {
            context.Error("the name of a sound under audio/");
            return;
        }
        AudioClip* clip = AudioClip::Load(name->get<std::string>());
        if (clip == nullptr)
            context.Error("the name of a sound under audio/ that loads");
        else
            field = Ref<AudioClip>(clip);
        return;
    }
    Object* found = context.Resolve(value, &Accept);
    if (found == nullptr) return;  // the context reported what was wrong
    auto* clip = dynamic_cast<AudioClip*>(found);
    if (clip == nullptr)
        context.Error("a reference to an audio clip");
    else
        field = Ref<AudioClip>(clip);
}

nlohmann::json FieldTraits<Ref<AudioClip>>::Write(const Ref<AudioClip>& field, FieldContext& context) {
    AudioClip* clip = field.get();
    // Only clips that came from Load have an audio name. They are written in the object form,
    // which Read accepts as an equal of the plain string.
    if (clip != nullptr && !clip->audioName().empty()) return {{"audio", clip->audioName()}};
    return context.Describe(clip);
}

}  // namespace platform
