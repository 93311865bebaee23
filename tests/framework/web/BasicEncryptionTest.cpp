/*
 * Checks a reversible text scrambler, both as one immediate call and as a job spread over frames.
 * UTF-16 units are taken from last to first, each is raised by its position and the addend and
 * written as four hex digits, noise digits are mixed in, and the reversed row is spelled with a
 * 16-letter key. Unscrambling undoes these steps. Key and addend come from a settings file that
 * the fixture writes before each test. Input that cannot be handled gives an empty result and a
 * logged error, but a job started while another runs gets its input back.
 */
#include "framework/web/BasicEncryption.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/data/Resources.h"
#include "platform/text/Utf16.h"
#include "tests/support/TempAssetsFixture.h"

namespace {

// The expected strings below are worked out by hand from this key and addend, so changing either
// one invalidates them.
constexpr const char* kKey = "abcdefghijklmnop";
constexpr int kAddend = 7;

class BasicEncryptionTest : public velm::test::TempAssetsFixture {
  protected:
    void SetUp() override {
        TempAssetsFixture::SetUp();
        WriteSettings(kKey, kAddend);
    }
    // The key is pasted into the JSON without escaping, so it must not contain quotes or
    // backslashes.
    void WriteSettings(const std::string& key, int addend) {
        Write("resources/BasicEncryptionSettings.json",
              R"({"asset": "BasicEncryptionSettings", "fields": {"_key": ")" + key + R"(", "_addend": )" +
                  std::to_string(addend) + "}}");
    }
    // Fixes the noise digits at 0 so that the output is repeatable; tests that compare exact
    // scrambled text call this first.
    static void NoNoise() {
        BasicEncryption::SetNoiseSource([] { return 0; });
    }
};

// Key "abcdefghijklmnop" maps hex digit v to letter v; addend 7; every noise digit 0 ('a').
// "A": 65 + 0 + 7 = 0x0048 -> 0 0 r 4 8 -> reversed 8 4 r 0 0 -> "ieaaa".
// "AB": 'B' 66 + 0 + 7 = 0x0049, 'A' 65 + 1 + 7 = 0x0049 -> 0 0 r 4 9 0 r 0 4 9 -> reversed "jeaaajeaaa".
// "é" U+00E9: 233 + 7 = 0x00F0 -> 0 0 r F 0 -> reversed 0 F r 0 0 -> "apaaa".
// U+1F600 is the pair D83D DE00: DE00 + 0 + 7 = DE07, D83D + 1 + 7 = D845
//   -> D E r 0 7 D r 8 4 5 -> reversed 5 4 8 r D 7 0 r E D -> "feianhaaon".
TEST_F(BasicEncryptionTest, ScramblesTheWireFormatBitForBit) {
    NoNoise();
    struct Case {
        const char* plain;
        const char* scrambled;
    };
    // The empty text maps to itself in both directions and is not an error.
    const Case cases[] = {{"", ""},
                          {"A", "ieaaa"},
                          {"AB", "jeaaajeaaa"},
                          {"\xC3\xA9", "apaaa"},
                          {"\xF0\x9F\x98\x80", "feianhaaon"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(BasicEncryption::EncryptImmediateFast(c.plain), c.scrambled);
        EXPECT_EQ(BasicEncryption::DecryptImmediateFast(c.scrambled), c.plain);
    }
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(BasicEncryptionTest, OutputHasFourDigitsPerUnitAndOneNoiseDigitPerThree) {
    // The first three sizes cover every remainder of 4n divided by 3: n = 1 gives 4 + 1 = 5
    // letters, n = 2 gives 8 + 2 = 10 and n = 3 gives 12 + 4 = 16. The text is ASCII, so n is also
    // its number of UTF-16 units.
    for (std::size_t n : {1u, 2u, 3u, 4u, 5u, 199u, 200u, 201u}) {
        const std::string text(n, 'x');
        const std::string scrambled = BasicEncryption::EncryptImmediateFast(text);
        EXPECT_EQ(scrambled.size(), 4 * n + (4 * n) / 3) << n;
        EXPECT_EQ(scrambled.find_first_not_of(kKey), std::string::npos);
    }
}

TEST_F(BasicEncryptionTest, RandomTextsRoundTripAndNoiseVariesTheResult) {
    std::mt19937 rng(17);
    // Code points below U+F000 or outside the 16-bit range (as surrogate pairs), so that no unit
    // plus position plus addend passes 65535 for texts of up to 40 units.
    std::uniform_int_distribution<int> length(0, 20);
    std::uniform_int_distribution<int> kind(0, 3);
    // Stops before the surrogate range, since a lone surrogate has no valid UTF-8 form and could
    // not survive the round trip.
    std::uniform_int_distribution<std::uint32_t> bmp(1, 0xD7FF);
    std::uniform_int_distribution<std::uint32_t> astral(0x10000, 0x10FFFF);
    for (int t = 0; t < 10000; ++t) {
        std::u32string points;
        const int n = length(rng);
        for (int i = 0; i < n; ++i) {
            // A quarter of the points become surrogate pairs, a quarter printable ASCII (0x20 to
            // 0x7E), and the rest come from the wider 16-bit range.
            const int k = kind(rng);
            points.push_back(k == 0   ? astral(rng)
                             : k == 1 ? static_cast<char32_t>(0x20 + rng() % 95)
                                      : bmp(rng));
        }
        std::u16string units;
        for (char32_t p : points) {
            // Splits a point into its surrogate pair. For U+1F600 the offset is 0xF600: its upper
            // bits 0x3D give D83D, and its lower ten bits 0x200 give DE00.
            if (p >= 0x10000) {
                units.push_back(static_cast<char16_t>(0xD800 + ((p - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((p - 0x10000) & 0x3FF)));
            } else {
                units.push_back(static_cast<char16_t>(p));
            }
        }
        const std::string text = platform::FromUtf16(units);
        const std::string scrambled = BasicEncryption::EncryptImmediateFast(text);
        ASSERT_EQ(BasicEncryption::DecryptImmediateFast(scrambled), text) << t;
    }
    const std::string text = "the same text, scrambled twice";
    // Only the noise can make the two results differ; these 30 units carry 40 noise digits.
    EXPECT_NE(BasicEncryption::EncryptImmediateFast(text), BasicEncryption::EncryptImmediateFast(text));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(BasicEncryptionTest, TextsThatCannotBeHandledGiveAnErrorAndAnEmptyResult) {
    struct Case {
        const char* name;
        bool scramble;
        std::string input;
        const char* error;
    };
    // Scrambled lengths run 0, 5, 10, 16 and so on, so "abcd" fails by its length alone. "zzzzz"
    // has a possible length but letters that the key lacks. "aaaaa" decodes to 0, and 0 - 0 - 7 is
    // negative.
    const Case cases[] = {
        // U+FFFF + 0 + 7 passes 65535; "x" + U+FFF8 puts U+FFF8 at position 1: 65528 + 1 + 7 = 65536.
        {"unit too large", true, "\xEF\xBF\xBF", "Can not encrypt"},
        {"unit plus position too large", true, "\xEF\xBF\xB8x", "Can not encrypt"},
        {"length no scrambling gives", false, "abcd", "Can not decrypt"},
        {"letter outside the key", false, "zzzzz", "Can not decrypt"},
        {"group below zero", false, "aaaaa", "Can not decrypt"},
        {"not ASCII", false, "\xC3\xA9\xC3\xA9\xC3\xA9", "Can not decrypt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must log exactly one error, so messages from the previous case have to go
        // first.
        log_.Clear();
        const std::string result = c.scramble ? BasicEncryption::EncryptImmediateFast(c.input)
                                              : BasicEncryption::DecryptImmediateFast(c.input);
        EXPECT_EQ(result, "");
        ASSERT_EQ(log_.Errors().size(), 1u);
        EXPECT_NE(log_.Errors()[0].find(std::string("[BasicEncryption] ") + c.error), std::string::npos);
    }
    // U+FFF8 at position 0 still fits: 65528 + 7 = 65535.
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(BasicEncryption::EncryptImmediateFast("\xEF\xBF\xB8")),
              "\xEF\xBF\xB8");
}

// A key needs exactly 16 different lowercase letters. With a repeated letter, two digits would
// share one spelling and could not be told apart when unscrambling.
TEST_F(BasicEncryptionTest, KeyValidity) {
    const std::pair<const char*, bool> cases[] = {{"abcdefghijklmnop", true},  {"zyxwvutsrqponmlk", true},
                                                  {"abcdefghijklmno", false},  {"abcdefghijklmnopq", false},
                                                  {"Abcdefghijklmnop", false}, {"abcdefghijklmnoa", false},
                                                  {"abcdefghijklmno1", false}, {"", false}};
    for (const auto& [key, valid] : cases)
        EXPECT_EQ(BasicEncryption::IsEncryptionKeyValid(key), valid) << key;
}

TEST_F(BasicEncryptionTest, AKeyOverrideIsUsedAndAnInvalidOneRefused) {
    NoNoise();
    // "A" -> digits 8 4 0 0 0 under the key "ponmlkjihgfedcba" (v -> letter 15 - v).
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("A", std::string("ponmlkjihgfedcba")), "hlppp");
    // The override replaces only the key; the addend still comes from the settings, as the digits
    // 8 4 (0x48 = 65 + 7) show.
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast("hlppp", std::string("ponmlkjihgfedcba")), "A");
    // The length is right but every letter appears twice. The call fails with an empty result and
    // does not fall back to the key in the settings.
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("A", std::string("aabbccddeeffgghh")), "");
    EXPECT_EQ(log_.Errors().size(), 1u);
}

TEST_F(BasicEncryptionTest, MissingOrMalformedSettingsScrambleNothingAndNeverLogTheKey) {
    struct Case {
        const char* name;
        const char* file;
    };
    // The second key fails for its repeated letters. The third is a valid key, so only its
    // negative addend can cause the refusal.
    const Case cases[] = {
        {"missing", nullptr},
        {"repeated letter",
         R"({"asset": "BasicEncryptionSettings", "fields": {"_key": "secretsecretsecr", "_addend": 3}})"},
        {"negative addend",
         R"({"asset": "BasicEncryptionSettings", "fields": {"_key": "qwertyuiopasdfgh", "_addend": -1}})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Static state and loaded resources are dropped and the file from SetUp is deleted before
        // the case's own file, if it has one, is written.
        platform::StaticReset::ResetAll();
        platform::Resources::Clear();
        std::filesystem::remove(root_ / "resources/BasicEncryptionSettings.json");
        if (c.file) Write("resources/BasicEncryptionSettings.json", c.file);
        log_.Clear();
        EXPECT_EQ(BasicEncryption::EncryptImmediateFast("data"), "");
        // This input unscrambles to "A" under the fixture's settings, so the empty result is due
        // to the settings and not to the text.
        EXPECT_EQ(BasicEncryption::DecryptImmediateFast("ieaaa"), "");
        ASSERT_FALSE(log_.Errors().empty());
        // Goes through messages of all levels, not just errors; the first letters of a key are
        // enough to recognise it.
        for (const platform::LogMessage& message : log_.messages()) {
            EXPECT_EQ(message.text.find("secret"), std::string::npos);
            EXPECT_EQ(message.text.find("qwerty"), std::string::npos);
        }
    }
}

// 450 units with a threshold of 200: the digit stage waits after units 0, 200, 400 (3 frames),
// the noise stage after digits 0 ... 1600 of 1800 (9), the reversal and the letters after
// items 0 ... 2200 of 2400 (12 each): 36 waits, so the result arrives in frame 36.
TEST_F(BasicEncryptionTest, AsynchronousJobsSpreadOverFramesAndMatchTheImmediateForm) {
    NoNoise();
    std::string text;
    // The characters run from code 33 to 122, all ASCII, so the text has exactly 450 units.
    for (int i = 0; i < 450; ++i)
        text += static_cast<char>('!' + i % 90);
    const std::string expected = BasicEncryption::EncryptImmediateFast(text);

    BasicEncryption& encryption = BasicEncryption::Instance();
    int calls = 0;
    std::string scrambled;
    // The callback writes to locals by reference, so the job has to finish before the test
    // returns.
    encryption.encrypt(text, [&](const std::string& result) {
        ++calls;
        scrambled = result;
    });
    EXPECT_TRUE(encryption._isBusy);
    // One frame short of the 36 waits, so the callback must still be pending; the next frame
    // completes the job.
    Frames(35);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scrambled, expected);
    EXPECT_FALSE(encryption._isBusy);

    std::string plain;
    encryption.decrypt(scrambled, [&](const std::string& result) { plain = result; });
    Frames(40);
    EXPECT_EQ(plain, text);
    // Extra frames would reveal a second call of the first job's callback.
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log_.Errors().empty());
    EXPECT_EQ(encryption.sceneObject().name(), "BasicEncryption");
}

TEST_F(BasicEncryptionTest, ASecondJobWhileBusyGetsItsInputBackAtOnce) {
    BasicEncryption& encryption = BasicEncryption::Instance();
    std::string first;
    // No frame runs before the loop below, so this job is still busy when the other two are
    // started.
    encryption.encrypt(std::string(300, 'a'), [&](const std::string& result) { first = result; });
    struct Case {
        bool scramble;
        const char* error;
    };
    for (const Case& c : {Case{true, "[BasicEncryption] Can not encrypt because busy!"},
                          Case{false, "[BasicEncryption] Can not decrypt because busy!"}}) {
        log_.Clear();
        std::string second = "unset";
        auto done = [&](const std::string& result) { second = result; };
        if (c.scramble)
            encryption.encrypt("plain", done);
        else
            encryption.decrypt("plain", done);
        // The refusal reports inside the call and hands the input back unchanged, so a caller
        // cannot take a callback as proof that the text was converted.
        EXPECT_EQ(second, "plain");
        EXPECT_EQ(log_.Errors(), std::vector<std::string>{c.error});
    }
    // 300 units need 2 + 6 + 8 + 8 = 24 waits, so 60 frames are ample. The noise is not fixed
    // here, hence the check by unscrambling.
    Frames(60);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(first), std::string(300, 'a'));
}

TEST_F(BasicEncryptionTest, AsynchronousRefusalsCompleteWithAnEmptyResult) {
    BasicEncryption& encryption = BasicEncryption::Instance();
    // An optional tells a callback that never came from one that delivered an empty string.
    std::optional<std::string> scrambled, plain;
    encryption.encrypt("\xEF\xBF\xBF", [&](const std::string& result) { scrambled = result; });
    // The first job must be over before the next starts; otherwise the second would be refused as
    // busy and return "zzzzz".
    Frames(5);
    encryption.decrypt("zzzzz", [&](const std::string& result) { plain = result; });
    Frames(10);
    EXPECT_EQ(scrambled, "");
    EXPECT_EQ(plain, "");
    EXPECT_EQ(log_.Errors().size(), 2u);
    EXPECT_FALSE(encryption._isBusy);
}

}  // namespace
