/*
 * Checks how AudioClip finds, decodes and caches sounds by name, how scene fields refer to them,
 * and what is logged when a file cannot be used. The first fixture loads the example sounds that
 * come with the assets. The second points the assets folder at a temporary directory, where each
 * test writes its own broken files, and removes it afterwards. Error texts are compared closely,
 * because they tell an author which file and which field to mend.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/data/AssetsFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::AudioClip;

class AudioClipTest : public WorldFixture {};

TEST_F(AudioClipTest, LoadsWavFilesAndToneDescriptionsFromTheAudioFolder) {
    AudioClip* click = AudioClip::Load("ExampleClick");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->frequency(), 22050);
    EXPECT_EQ(click->channels(), 1);
    EXPECT_NEAR(click->length(), 0.05f, 1e-4f);
    // Compares pointers, not contents: a second load has to return the very same clip object.
    EXPECT_EQ(AudioClip::Load("ExampleClick"), click);  // read once

    AudioClip* hit = AudioClip::Load("ExampleHit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->frequency(), 44100);
    EXPECT_NEAR(hit->length(), 0.12f, 1e-4f);
    EXPECT_TRUE(log_.Errors().empty());
}

// Reads a field the way scene files do.
class TestContext : public platform::FieldContext {
  public:
    // Keeps the messages in order, so a test can check both that a bad value was refused and with
    // which words.
    void Error(const std::string& expected) override { errors.push_back(expected); }
    platform::Object* Resolve(const nlohmann::json&, platform::Object* (*)(platform::Object&)) override {
        // A clip named by its file needs no object reference, so a call to this would show up as
        // an extra entry in errors.
        Error("a resolvable reference");
        return nullptr;
    }
    platform::Object* Remap(platform::Object* o) override { return o; }
    nlohmann::json Describe(const platform::Object*) override { return "described"; }
    std::vector<std::string> errors;
};

TEST_F(AudioClipTest, SceneFieldsNameClipsInTheAudioFolder) {
    using Traits = platform::FieldTraits<platform::Ref<AudioClip>>;
    TestContext context;
    platform::Ref<AudioClip> field;
    Traits::Read(field, "ExampleHit", context);
    EXPECT_EQ(field.get(), AudioClip::Load("ExampleHit"));
    Traits::Read(field, nlohmann::json{{"audio", "ExampleClick"}}, context);
    EXPECT_EQ(field.get(), AudioClip::Load("ExampleClick"));
    EXPECT_EQ(Traits::Write(field, context), (nlohmann::json{{"audio", "ExampleClick"}}));
    // JSON null clears the field, and does so without an error.
    Traits::Read(field, nullptr, context);
    EXPECT_FALSE(field.HasIdentity());
    EXPECT_TRUE(context.errors.empty());

    // A well-formed name that does not load and a value of the wrong type give different messages,
    // in the order of the two reads.
    Traits::Read(field, "NoSuchSound", context);
    Traits::Read(field, nlohmann::json{{"audio", 5}}, context);
    EXPECT_EQ(context.errors, (std::vector<std::string>{"the name of a sound under audio/ that loads",
                                                        "the name of a sound under audio/"}));
}

class BadAudioFileTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Process id and test name go into the path, so test processes running at the same time do
        // not share a folder.
        root_ = std::filesystem::temp_directory_path() /
                ("velm_audio_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "audio");
        platform::AssetsFolder::SetOverride(root_);
    }
    void TearDown() override {
        // The override is lifted before the folder goes, so the assets folder never points at a
        // deleted directory.
        platform::AssetsFolder::SetOverride(std::nullopt);
        std::filesystem::remove_all(root_);
        WorldFixture::TearDown();
    }
    void Write(const std::string& file, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a following Load.
        std::ofstream(root_ / "audio" / file) << text;
    }
    std::string Path(const std::string& file) const { return (root_ / "audio" / file).string(); }
    std::filesystem::path root_;
};

TEST_F(BadAudioFileTest, BrokenFilesLogOnceWhereAndGiveNoClip) {
    Write("Broken.wav", "RIFF....WAVEfmt nonsense");
    Write("Typo.json", R"({ "waveform": "Sine", "duratoin": 1 })");
    Write("Long.json", R"({ "duration": 3600 })");
    Write("Garbled.json", "{ waveform");
    // Two rounds over six names make twelve failed loads but only six errors, so a failure must be
    // remembered along with its message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(AudioClip::Load("Broken"), nullptr);
        EXPECT_EQ(AudioClip::Load("Typo"), nullptr);
        EXPECT_EQ(AudioClip::Load("Long"), nullptr);
        EXPECT_EQ(AudioClip::Load("Garbled"), nullptr);
        EXPECT_EQ(AudioClip::Load("Missing"), nullptr);
        // This path leads back to the existing Typo.json, so the refusal comes from the form of
        // the name and not from a missing file.
        EXPECT_EQ(AudioClip::Load("../audio/Typo"), nullptr);
    }
    auto errors = log_.Errors();
    // Stops the test on a wrong count, since the lines below index up to errors[5].
    ASSERT_EQ(errors.size(), 6u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0].rfind(
                  "[AudioClip] " + Path("Broken.wav") + ": (top): expected a WAV file SDL can decode (", 0),
              0u)
        << errors[0];
    EXPECT_EQ(errors[1], "[AudioClip] " + Path("Typo.json") + ": duratoin: expected a known field");
    EXPECT_EQ(errors[2], "[AudioClip] " + Path("Long.json") +
                             ": (top): expected a duration above 0 and up to 60 seconds");
    EXPECT_EQ(errors[3], "[AudioClip] " + Path("Garbled.json") +
                             ": line 1, column 3: expected well-formed JSON (syntax error while parsing "
                             "object key - invalid literal)");
    EXPECT_EQ(errors[4],
              "[AudioClip] " + Path("Missing") + ": (top): expected a file Missing.wav or Missing.json");
    EXPECT_EQ(errors[5], "[AudioClip] ../audio/Typo: (top): expected a name of a file in the audio folder");
}

TEST_F(BadAudioFileTest, ClipKeptAsADataAssetReadsItsFileOrTone) {
    auto& fromTone = platform::Asset::CreateInstance<AudioClip>();
    EXPECT_EQ(fromTone.data(), nullptr);  // created empty: no sound yet
    fromTone.tone.duration = 0.5f;
    // Called by hand here; it turns the fields set on the asset into samples.
    fromTone.OnAfterLoad();
    EXPECT_NEAR(fromTone.length(), 0.5f, 1e-4f);

    auto& fromFile = platform::Asset::CreateInstance<AudioClip>();
    // The name leads out of the audio folder, so the clip stays without data and one error is
    // logged.
    fromFile.file = "../../etc/passwd";
    fromFile.OnAfterLoad();
    EXPECT_EQ(fromFile.data(), nullptr);
    EXPECT_EQ(log_.Errors().size(), 1u);
}

}  // namespace
}  // namespace velm::test
