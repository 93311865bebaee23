/*
 * Checks PreferencesStore against real database files, each test in a fresh folder. Values are
 * written through the typed setters or Set and read back through the typed getters, Find and List,
 * often from a second store opened on the same file so that the answer comes from disk. The tests
 * fix the rules callers rely on: one value per key, no conversion between types, keys compared by
 * their bytes and floats kept to the bit. The last ones look at the files themselves, at the
 * write-ahead log and at a store that could not be opened, whose calls report failure by their
 * return values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "platform/prefs/PreferencesStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace platform {
namespace {

using prefs_test::TempFolder;

// The length is given because construction from a plain C string would stop at the NUL and yield
// "a". The result has three bytes.
std::string WithNul() {
    return std::string("a\0b", 3);
}

// One key and value to store. The name labels a failure, as some keys are empty, unprintable or
// hold a NUL.
struct RoundTripCase {
    const char* name;
    std::string key;
    PreferenceValue value;
};

// Keys must stay distinct: the check after reopening expects each case's value to be there still,
// after the later cases were written. The index form picks the integer alternative outright. The
// key holding SQL must be stored as plain text, and the long string is 1 << 20 = 1,048,576
// characters.
const std::vector<RoundTripCase> kRoundTrips = {
    {"Zero", "Zero", PreferenceValue(std::in_place_index<0>, 0)},
    {"NegativeInt", "Level", PreferenceValue(std::in_place_index<0>, -1)},
    {"IntMin", "Min", PreferenceValue(std::in_place_index<0>, std::numeric_limits<std::int32_t>::min())},
    {"IntMax", "Max", PreferenceValue(std::in_place_index<0>, std::numeric_limits<std::int32_t>::max())},
    {"Float", "Money", PreferenceValue(3000.0f)},
    {"EmptyString", "Name", PreferenceValue(std::string())},
    {"Utf8", "Größe ✓ 日本", PreferenceValue(std::string("Grüße, 世界 🙂"))},
    {"ControlCharacters", "tab\tkey\nline", PreferenceValue(std::string("a\tb\nc\\d\re"))},
    {"EmbeddedNul", WithNul(), PreferenceValue(WithNul())},
    {"EmptyKey", "", PreferenceValue(std::string("empty key"))},
    {"SqlInKey", "x'); DROP TABLE preferences; --", PreferenceValue(std::in_place_index<0>, 7)},
    {"LongString", "Long", PreferenceValue(std::string(1 << 20, 'z'))},
};

class PreferencesStoreTest : public ::testing::Test {
  protected:
    TempFolder folder;
};

TEST_F(PreferencesStoreTest, ValuesRoundTripBeforeAndAfterReopening) {
    {
        PreferencesStore store(folder.StoreFile());
        ASSERT_TRUE(store.IsOpen());
        for (const auto& c : kRoundTrips) {
            ASSERT_TRUE(store.Set(c.key, c.value)) << c.name;
            std::optional<PreferenceValue> read;
            // Success of the lookup and presence of the key are separate answers. An empty
            // optional does not equal any value, so the comparison also fails when the key is not
            // found.
            ASSERT_TRUE(store.Find(c.key, read)) << c.name;
            EXPECT_EQ(read, c.value) << c.name;
        }
    }
    // The first store has closed, so this round proves what was written to disk.
    PreferencesStore reopened(folder.StoreFile());
    for (const auto& c : kRoundTrips) {
        std::optional<PreferenceValue> read;
        ASSERT_TRUE(reopened.Find(c.key, read)) << c.name;
        EXPECT_EQ(read, c.value) << c.name;
        EXPECT_TRUE(reopened.HasKey(c.key)) << c.name;
    }
}

TEST_F(PreferencesStoreTest, TypedGettersReturnTheDefaultForMissingKeysAndOtherTypes) {
    PreferencesStore store(folder.StoreFile());
    ASSERT_TRUE(store.SetInt("i", 5));
    ASSERT_TRUE(store.SetFloat("f", 2.5f));
    ASSERT_TRUE(store.SetString("s", "5"));

    EXPECT_EQ(store.GetInt("i", -9), 5);
    EXPECT_EQ(store.GetFloat("f", -9.0f), 2.5f);
    EXPECT_EQ(store.GetString("s", "none"), "5");

    // A value of another type counts as missing: the integer 5 is not widened to 5.0 and the
    // string "5" is not parsed. The default -9 differs from what is stored, so a conversion would
    // show.
    EXPECT_EQ(store.GetInt("f", -9), -9);
    EXPECT_EQ(store.GetInt("s", -9), -9);
    EXPECT_EQ(store.GetFloat("i", -9.0f), -9.0f);
    EXPECT_EQ(store.GetFloat("s", -9.0f), -9.0f);
    EXPECT_EQ(store.GetString("i", "none"), "none");
    EXPECT_EQ(store.GetString("f", "none"), "none");

    EXPECT_EQ(store.GetInt("missing", 3), 3);
    EXPECT_EQ(store.GetFloat("missing", 3000.0f), 3000.0f);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    // Without a default argument a missing key reads as 0 or as an empty string.
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
}

TEST_F(PreferencesStoreTest, SettingUnderAnotherTypeReplacesTheValue) {
    PreferencesStore store(folder.StoreFile());
    ASSERT_TRUE(store.SetInt("k", 1));
    ASSERT_TRUE(store.SetString("k", "text"));
    // The key now holds a string, so the integer getter falls back to its default instead of
    // finding the earlier 1.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "text");
    ASSERT_TRUE(store.SetFloat("k", 0.5f));
    EXPECT_EQ(store.GetString("k", "gone"), "gone");

    std::vector<PreferenceEntry> entries;
    ASSERT_TRUE(store.List(entries));
    // A single entry shows that the integer and the string were replaced, not kept beside the
    // float under the same key.
    EXPECT_EQ(entries, (std::vector<PreferenceEntry>{{"k", PreferenceValue(0.5f)}}));
}

TEST_F(PreferencesStoreTest, HasDeleteAndDeleteAll) {
    PreferencesStore store(folder.StoreFile());
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetInt("b", 2));
    ASSERT_TRUE(store.SetInt("c", 3));
    EXPECT_TRUE(store.HasKey("a"));
    // Keys are case-sensitive: "A" is a different key from "a".
    EXPECT_FALSE(store.HasKey("A"));

    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_TRUE(store.DeleteKey("a")) << "deleting a missing key is not a failure";
    EXPECT_TRUE(store.HasKey("b"));

    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    std::vector<PreferenceEntry> entries;
    ASSERT_TRUE(store.List(entries));
    EXPECT_TRUE(entries.empty());

    EXPECT_TRUE(store.SetInt("b", 4)) << "the store stays usable after deleting everything";
    EXPECT_EQ(store.GetInt("b"), 4);
}

// Keys are added in another order than they are listed. In UTF-8 "B" is 0x42, "a" 0x61, "b" 0x62,
// and "é" begins with 0xC3, so capitals come first and accented letters after ASCII. Bytes must
// compare as unsigned, or "é" would move to the front.
TEST_F(PreferencesStoreTest, ListIsSortedByKeyBytes) {
    PreferencesStore store(folder.StoreFile());
    ASSERT_TRUE(store.SetString("b", "x"));
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetFloat("é", 1.5f));
    ASSERT_TRUE(store.SetInt("B", 2));
    std::vector<PreferenceEntry> entries;
    ASSERT_TRUE(store.List(entries));
    const std::vector<PreferenceEntry> expected = {
        {"B", PreferenceValue(std::in_place_index<0>, 2)},
        {"a", PreferenceValue(std::in_place_index<0>, 1)},
        {"b", PreferenceValue(std::string("x"))},
        {"é", PreferenceValue(1.5f)},
    };
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(entries[3].type(), PreferenceType::Float);
}

TEST_F(PreferencesStoreTest, FloatsReadBackBitIdentical) {
    // Each value stands for a way to lose bits: denormals flushed to zero, the sign of zero
    // dropped, or a signalling NaN made quiet by a conversion. 16777217 is 2^24 + 1, which a float
    // cannot hold, so the literal itself is already rounded to 16777216.
    const float values[] = {
        0.1f,
        1e-38f,
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        std::bit_cast<float>(0x007fffffu),  // the largest denormal
        -0.0f,
        0.0f,
        1.0f,  // a whole number, which SQLite would like to store as an integer
        -3000.0f,
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::epsilon(),
        16777217.0f,
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::bit_cast<float>(0x7fc12345u),  // a NaN with a payload
        std::bit_cast<float>(0xff800001u),  // a negative signalling NaN
    };
    {
        PreferencesStore store(folder.StoreFile());
        // The index forms the key, f0 to f17, and the reading loop rebuilds the same keys to find
        // each value's partner.
        for (std::size_t i = 0; i < std::size(values); ++i)
            ASSERT_TRUE(store.SetFloat("f" + std::to_string(i), values[i]));
    }
    PreferencesStore reopened(folder.StoreFile());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // The default 12345 is not in the table, so a key that went missing shows up as a
        // mismatch.
        const float read = reopened.GetFloat("f" + std::to_string(i), 12345.0f);
        // Bits are compared because == calls -0.0 and 0.0 equal and a NaN unequal to itself.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i]))
            << "value " << i << " " << values[i];
    }
}

TEST_F(PreferencesStoreTest, FlushPutsEverythingIntoTheDatabaseFileItself) {
    PreferencesStore store(folder.StoreFile());
    ASSERT_TRUE(store.SetInt("HighestCompletedStage", 4));
    ASSERT_TRUE(store.SetString("SDGKLK", "Money:Float;"));
    ASSERT_TRUE(store.Flush());

    // What is durable is the database file: a copy of it alone, without the log, holds all.
    TempFolder copy;
    // The store is still open here. Closing it would also merge the log, and the copy would no
    // longer show what Flush alone had done.
    std::filesystem::copy_file(folder.StoreFile(), copy.StoreFile());
    PreferencesStore copied(copy.StoreFile());
    EXPECT_EQ(copied.GetInt("HighestCompletedStage"), 4);
    EXPECT_EQ(copied.GetString("SDGKLK"), "Money:Float;");
}

TEST_F(PreferencesStoreTest, UsesWriteAheadLogging) {
    PreferencesStore store(folder.StoreFile());
    ASSERT_TRUE(store.SetInt("k", 1));
    // Checked while the store is open, since the log file disappears on a clean close.
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.sqlite-wal"));
}

TEST_F(PreferencesStoreTest, AStoreThatCannotBeOpenedFailsEveryCallWithoutThrowing) {
    velm::test::LogCapture log;
    // A regular file stands where the path needs a folder, so nothing can be opened below it,
    // whatever the user's permissions.
    prefs_test::WriteFile(folder / "not-a-folder", "x");
    PreferencesStore store(folder / "not-a-folder" / PreferencesStore::FILE_NAME);
    EXPECT_FALSE(store.IsOpen());
    // One error comes from the failed open. The total of two at the end leaves room for one more
    // from all the failing writes below.
    ASSERT_EQ(log.Errors().size(), 1u);
    // rfind with start position 0 can match at the beginning only, which makes this a prefix test.
    EXPECT_EQ(log.Errors()[0].rfind("[PreferencesStore] cannot open the preferences database \"", 0), 0u)
        << log.Errors()[0];

    EXPECT_FALSE(store.SetInt("k", 1));
    EXPECT_FALSE(store.SetString("k", "v"));
    EXPECT_FALSE(store.DeleteKey("k"));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("k", 8), 8);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_FALSE(store.HasKey("k"));
    std::vector<PreferenceEntry> entries;
    EXPECT_FALSE(store.List(entries));
    // The failed writes are reported once, not once per call.
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace platform
