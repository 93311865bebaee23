// The preferences backend and the helpers beside it, on a real store in a temporary folder.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/savedata/PlayerPrefsUtils.h"
#include "framework/savedata/PlayerPrefsValue.h"
#include "framework/savedata/SaveDataBackendExtensions.h"
#include "framework/savedata/SaveDataBackend_PlayerPrefs.h"
#include "platform/prefs/Preferences.h"
#include "tests/framework/savedata/SaveDataTestSupport.h"

namespace VelmEngine::SaveData {
namespace {

using platform::DateTime;
using platform::Preferences;

// The fixture's store is also open to direct Preferences calls, so tests can check the raw stored
// form behind the backend or plant values that it would not write itself.
class PreferencesBackendTest : public test::PreferencesFixture {
  protected:
    SaveDataBackend_PlayerPrefs backend_;
};

TEST_F(PreferencesBackendTest, ValuesOfEveryTypeReadBackAndTheirStoredForm) {
    backend_.SetInt("i", -7);
    backend_.SetFloat("f", 0.1f);
    backend_.SetString("s", "text");
    backend_.SetBool("b", true);
    // The largest 64-bit value needs 63 bits, more than a double holds exactly, so any detour
    // through floating point would change it.
    backend_.SetLong("l", std::numeric_limits<std::int64_t>::max());
    backend_.SetDouble("d", 0.1);

    EXPECT_EQ(backend_._pSaveDataBackendId(), "PlayerPrefs");
    EXPECT_EQ(backend_.GetInt("i", 0), -7);
    // Exact comparison is meant: the float has to come back bit for bit, without a tolerance.
    EXPECT_EQ(backend_.GetFloat("f", 0), 0.1f);
    EXPECT_EQ(backend_.GetString("s", std::nullopt), "text");
    EXPECT_TRUE(backend_.GetBool("b", false));
    EXPECT_EQ(backend_.GetLong("l", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(backend_.GetDouble("d", 0), 0.1);
    // Booleans are ints, 64-bit integers and doubles their shortest exact text.
    EXPECT_EQ(Preferences::GetInt("b", -1), 1);
    EXPECT_EQ(Preferences::GetString("l"), "9223372036854775807");
    EXPECT_EQ(Preferences::GetString("d"), "0.1");
    EXPECT_TRUE(backend_.HasKey("d"));
    backend_.DeleteKey("d");
    EXPECT_FALSE(backend_.HasKey("d"));
}

TEST_F(PreferencesBackendTest, MissingOrUnreadableValuesGiveTheDefault) {
    Preferences::SetString("bad", "12x");
    Preferences::SetInt("int", 3);
    Preferences::SetString("empty", "");
    // A number must fill the whole text. "12x" is not read as 12 but gives the default.
    EXPECT_EQ(backend_.GetLong("bad", 5), 5);
    EXPECT_EQ(backend_.GetDouble("bad", 2.5), 2.5);
    EXPECT_EQ(backend_.GetLong("missing", -1), -1);
    // The key exists but holds an int, while longs are kept as text. The result is the default -1,
    // not the stored 3.
    EXPECT_EQ(backend_.GetLong("int", -1), -1);
    // Asked with both defaults, since one alone could not tell a returned default from a fixed
    // answer.
    EXPECT_TRUE(backend_.GetBool("missing", true));
    EXPECT_FALSE(backend_.GetBool("missing", false));
    Preferences::SetInt("two", 2);
    // Any stored int other than 0 that a caller may have written counts as true, not just the 1
    // that SetBool writes.
    EXPECT_TRUE(backend_.GetBool("two", false));
    // A none default survives a missing key and a key of another type; an empty string is a value.
    EXPECT_EQ(backend_.GetString("missing", std::nullopt), std::nullopt);
    EXPECT_EQ(backend_.GetString("int", std::nullopt), std::nullopt);
    EXPECT_EQ(backend_.GetString("empty", std::nullopt), "");
    EXPECT_EQ(backend_.GetString("missing", "fallback"), "fallback");
    // Falling back to a default is normal use and leaves no error behind, even for unreadable
    // text.
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(PreferencesBackendTest, DatesAreStoredInTheInvariantForms) {
    const DateTime when{2024, 3, 7, 18, 5, 9, 0};
    EXPECT_TRUE(SaveDataBackendExtensions::SetDateTime(backend_, "when", when));
    // Month comes before day, so 7 March is 03/07. The form is fixed and must not follow the
    // machine's language settings, or saved data would not read back elsewhere.
    EXPECT_EQ(Preferences::GetString("when"), "03/07/2024 18:05:09");
    EXPECT_EQ(SaveDataBackendExtensions::GetDateTime(backend_, "when", {}), when);

    EXPECT_TRUE(SaveDataBackendExtensions::SetDate(backend_, "day", when));
    EXPECT_EQ(Preferences::GetString("day"), "03/07/2024");
    // SetDate drops the time of day, so the same reader returns midnight.
    EXPECT_EQ(SaveDataBackendExtensions::GetDateTime(backend_, "day", {}), (DateTime{2024, 3, 7}));

    const DateTime fallback{1999, 12, 31};
    Preferences::SetString("garbage", "yesterday");
    Preferences::SetString("empty", "");
    EXPECT_EQ(SaveDataBackendExtensions::GetDateTime(backend_, "garbage", fallback), fallback);
    EXPECT_EQ(SaveDataBackendExtensions::GetDateTime(backend_, "empty", fallback), fallback);
    EXPECT_EQ(SaveDataBackendExtensions::GetDateTime(backend_, "missing", fallback), fallback);
    EXPECT_TRUE(log_.Errors().empty());

    // A date-time that does not exist cannot be written.
    EXPECT_FALSE(SaveDataBackendExtensions::SetDateTime(backend_, "bad", DateTime{2023, 2, 29}));
    EXPECT_FALSE(backend_.HasKey("bad"));
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{
                                 "[SaveDataBackendExtensions] SetDateTime( bad ): Not a valid date-time"});
}

TEST_F(PreferencesBackendTest, PlayerPrefsUtilsWorkDirectlyOnThePreferences) {
    PlayerPrefsUtils::SetLong("l", -42);
    PlayerPrefsUtils::SetDouble("d", 1e-7);
    PlayerPrefsUtils::SetBool("b", false);
    PlayerPrefsUtils::SetDateTime("t", DateTime{2001, 1, 2, 3, 4, 5});
    PlayerPrefsUtils::SetDate("day", DateTime{2001, 1, 2, 3, 4, 5});
    EXPECT_EQ(PlayerPrefsUtils::GetLong("l", 0), -42);
    // The exponent is written with a capital E and at least two digits, which the reader has to
    // accept as well.
    EXPECT_EQ(Preferences::GetString("d"), "1E-07");
    EXPECT_EQ(PlayerPrefsUtils::GetDouble("d", 0), 1e-7);
    EXPECT_FALSE(PlayerPrefsUtils::GetBool("b", true));
    EXPECT_EQ(Preferences::GetString("t"), "01/02/2001 03:04:05");
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("t", {}), (DateTime{2001, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Preferences::GetString("day"), "01/02/2001");
}

TEST_F(PreferencesBackendTest, SaveFlushesTheStore) {
    backend_.SetFloat("Money", 5);
    backend_.Save();
    EXPECT_EQ(backend_.GetFloat("Money", 0), 5.0f);
    EXPECT_TRUE(log_.Errors().empty());
}

// ---- The cached preference value ----

class PlayerPrefsValueTest : public test::PreferencesFixture {
  protected:
    using Value = PlayerPrefsValue<std::int64_t>;

    // Wraps the real getter and setter in counting lambdas, so tests can tell a cached answer from
    // a store access. The lambdas capture the fixture, and copies of the value share its counters.
    Value Make(std::int64_t defaultValue) {
        return Value(
            "score",
            [this](const std::string& key, std::int64_t fallback) {
                ++reads_;
                return PlayerPrefsUtils::GetLong(key, fallback);
            },
            [this](const std::string& key, std::int64_t value) {
                ++writes_;
                PlayerPrefsUtils::SetLong(key, value);
            },
            defaultValue);
    }

    int reads_ = 0;
    int writes_ = 0;
};

TEST_F(PlayerPrefsValueTest, ReadsOnceAndCachesEvenTheDefault) {
    Value value = Make(9);
    // With no key stored, the default is given and cached without calling the getter, which is why
    // reads_ is still 0 below.
    EXPECT_EQ(value._pValue(), 9);
    Preferences::SetString("score", "12");
    // The cache is not told of writes made past it: the store now says 12, but this value keeps
    // answering 9.
    EXPECT_EQ(value._pValue(), 9);
    EXPECT_EQ(reads_, 0);

    Value fresh = Make(9);
    EXPECT_EQ(fresh._pValue(), 12);
    EXPECT_EQ(fresh._pValue(), 12);
    EXPECT_EQ(reads_, 1);
}

TEST_F(PlayerPrefsValueTest, WritesOnlyChangesAndDeleteForgets) {
    Value value = Make(0);
    value._pValue(5);
    // Equal to the cached value, so the setter is not called a second time.
    value._pValue(5);
    EXPECT_EQ(writes_, 1);
    EXPECT_EQ(Preferences::GetString("score"), "5");

    // Copies cache independently.
    Value copy = value;
    // The store now holds 6 while the first value still answers 5, as only the copy's cache was
    // changed.
    copy._pValue(6);
    EXPECT_EQ(value._pValue(), 5);

    value.Delete();
    EXPECT_FALSE(Preferences::HasKey("score"));
    // Delete removed the key and emptied the cache, so the default is given. This read caches 0
    // again, which is why the next step deletes once more before writing 0.
    EXPECT_EQ(value._pValue(), 0);
    // After a delete the first write always goes through, even of the default.
    value.Delete();
    value._pValue(0);
    EXPECT_EQ(Preferences::GetString("score"), "0");
}

TEST_F(PlayerPrefsValueTest, ComputedDefaultAndStartingValue) {
    int calls = 0;
    PlayerPrefsValue<float> computed(
        "power", [](const std::string& key, float fallback) { return Preferences::GetFloat(key, fallback); },
        [](const std::string& key, float v) { Preferences::SetFloat(key, v); },
        PlayerPrefsValue<float>::DGetDefaultValue([&calls] {
            ++calls;
            return 1.5f;
        }));
    EXPECT_EQ(computed._pDefaultValue(), 1.5f);
    EXPECT_EQ(computed._pValue(), 1.5f);
    // The default is computed anew each time it is needed: once for the direct question and once
    // for the missing key.
    EXPECT_EQ(calls, 2);

    // The starting value fills the cache, so neither the store nor the default of 1 is consulted.
    // Setting 4 again is no change and writes nothing, so the key stays absent.
    PlayerPrefsValue<float> started(
        4.0f, "power",
        [](const std::string& key, float fallback) { return Preferences::GetFloat(key, fallback); },
        [](const std::string& key, float v) { Preferences::SetFloat(key, v); }, 1.0f);
    EXPECT_EQ(started._pValue(), 4.0f);
    EXPECT_FALSE(Preferences::HasKey("power"));
    started._pValue(4.0f);
    EXPECT_FALSE(Preferences::HasKey("power"));
}

// A lambda without captures converts to bool too; the call must still mean a computed default.
TEST_F(PlayerPrefsValueTest, ABoolTakesAPlainLambdaAsItsComputedDefault) {
    PlayerPrefsValue<bool> computed("sound", &PlayerPrefsUtils::GetBool, &PlayerPrefsUtils::SetBool,
                                    [] { return true; });
    EXPECT_TRUE(computed._pDefaultValue());
    EXPECT_TRUE(computed._pValue());

    PlayerPrefsUtils::SetBool("music", false);
    PlayerPrefsValue<bool> stored("music", &PlayerPrefsUtils::GetBool, &PlayerPrefsUtils::SetBool,
                                  [] { return true; });
    // A stored false must win over the computed true. The default is for missing keys only.
    EXPECT_FALSE(stored._pValue());

    PlayerPrefsValue<bool> started(false, "sound", &PlayerPrefsUtils::GetBool, &PlayerPrefsUtils::SetBool,
                                   [] { return true; });
    // The starting false comes from the cache. Had it been taken for the default or ignored, the
    // read would give true.
    EXPECT_FALSE(started._pValue());
    EXPECT_TRUE(started._pDefaultValue());
}

}  // namespace
}  // namespace VelmEngine::SaveData
