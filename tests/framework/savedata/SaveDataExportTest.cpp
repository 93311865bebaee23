// Export of a group as "key|TYPE|value" lines and import of such lines.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/savedata/SaveDataGroup.h"
#include "platform/prefs/Preferences.h"
#include "tests/framework/savedata/SaveDataTestSupport.h"

namespace VelmEngine::SaveData {
namespace {

using platform::DateTime;
using platform::Preferences;
using Strings = std::vector<std::string>;

// Groups made with true put their name before each stored key, as in copy_SDGKLK, so two groups
// can share one store. Groups made with false use the bare keys, which lets tests reach the same
// entries through Preferences.
class SaveDataExportTest : public test::PreferencesFixture {
  protected:
    // Picks values that are hard to carry as text: the lowest 64-bit integer, a float that needs
    // an exponent, a string holding the separator and an empty string. The order of the calls is
    // the order of the exported lines.
    void FillEveryType(SaveDataGroup& group) {
        group.SetFloat("Money", 250);
        group.SetInt("Stage", -3);
        group.SetBool("Flag", true);
        group.SetLong("Big", std::numeric_limits<std::int64_t>::min());
        group.SetDouble("Ratio", 0.1);
        group.SetFloat("Tiny", 1e-5f);
        group.SetString("Name", "a|b c");
        group.SetString("Empty", "");
        group.SetDateTime("When", DateTime{2024, 12, 31, 7, 8, 9});
    }
};

TEST_F(SaveDataExportTest, ExportIsByteExactAndLeavesOutTheKeyList) {
    SaveDataGroup group("g", true);
    FillEveryType(group);
    // The value is the last field and is written unescaped, so "a|b c" works as long as a reader
    // splits at the first two separators only. The group's own SDGKLK entry is in the store but
    // not in the text.
    EXPECT_EQ(group.Serialize(),
              "Money|FLOAT|250\n"
              "Stage|INT|-3\n"
              "Flag|BOOL|True\n"
              "Big|LONG|-9223372036854775808\n"
              "Ratio|DOUBLE|0.1\n"
              "Tiny|FLOAT|1E-05\n"
              "Name|STRING|a|b c\n"
              "Empty|STRING|\n"
              "When|DATE_TIME|12/31/2024 07:08:09\n");
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(SaveDataExportTest, ExportThenImportGivesTheSameValuesAndNoErrorLines) {
    SaveDataGroup source("source", true);
    FillEveryType(source);
    SaveDataGroup copy("copy", true);
    copy.Deserialize(source.Serialize());
    EXPECT_TRUE(log_.messages().empty());

    // Comparing the two exports checks order, types and text at once. The reads below then check
    // the values themselves.
    EXPECT_EQ(copy.Serialize(), source.Serialize());
    EXPECT_EQ(copy.GetFloat("Money", 0), 250.0f);
    EXPECT_EQ(copy.GetLong("Big", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(copy.GetDouble("Ratio", 0), 0.1);
    EXPECT_EQ(copy.GetFloat("Tiny", 0), 1e-5f);
    EXPECT_EQ(copy.GetString("Name", std::nullopt), "a|b c");
    EXPECT_EQ(copy.GetDateTime("When", {}), (DateTime{2024, 12, 31, 7, 8, 9}));
    // The import stores the key list once, at its end, so the key list key comes last.
    EXPECT_EQ(
        Preferences::GetString("copy_SDGKLK"),
        "Money:FLOAT;Stage:INT;Flag:BOOL;Big:LONG;Ratio:DOUBLE;Tiny:FLOAT;Name:STRING;Empty:STRING;When:DATE_"
        "TIME;SDGKLK:STRING");
}

TEST_F(SaveDataExportTest, EntriesThatCannotBeExportedAreSkipped) {
    SaveDataGroup group("g", false);
    group.SetInt("Stage", 1);
    group.SetString("Name", "x");
    // Removes the value behind the group's back, so its key list still names an entry that has
    // nothing to export.
    Preferences::DeleteKey("Name");
    EXPECT_EQ(group.Serialize(), "Stage|INT|1\n");
    EXPECT_EQ(log_.Infos(),
              (Strings{"[SaveDataGroup(g)] SerializeEntry: Failed to get value string for key: Name"}));
    // The index counts places in the key list: Stage is 0, SDGKLK joined at 1 when the first key
    // was stored, and Name is 2.
    EXPECT_EQ(log_.Errors(), (Strings{"[SaveDataGroup(g)] Serialize: Failed to serialize entry: 2: Name"}));

    log_.Clear();
    // With no backend every value is out of reach. The key list entry at 1 is passed over by
    // design and so causes no error.
    group.SetBackend(nullptr);
    EXPECT_EQ(group.Serialize(), "");
    EXPECT_TRUE(log_.Infos().empty());
    EXPECT_EQ(log_.Errors(), (Strings{"[SaveDataGroup(g)] Serialize: Failed to serialize entry: 0: Stage",
                                      "[SaveDataGroup(g)] Serialize: Failed to serialize entry: 2: Name"}));
}

TEST_F(SaveDataExportTest, EntriesThatWouldNotReadBackAsTheyAreAreSkipped) {
    SaveDataGroup group("g", false);
    // A line break inside a value would end its line early and leave the rest as a broken entry.
    group.SetString("Name", "two\nlines");
    group.SetString("Carriage", "a\rb");
    // Exported, this would be "a|b|INT|1", which reads back as key "a" with type "b".
    group.SetInt("a|b", 1);
    group.SetInt("Stage", 2);
    log_.Clear();
    const std::string exported = group.Serialize();
    EXPECT_EQ(exported, "Stage|INT|2\n");
    EXPECT_EQ(log_.Errors(), (Strings{"[SaveDataGroup(g)] Serialize: Failed to serialize entry: 0: Name",
                                      "[SaveDataGroup(g)] Serialize: Failed to serialize entry: 2: Carriage",
                                      "[SaveDataGroup(g)] Serialize: Failed to serialize entry: 3: a|b"}));
    log_.Clear();
    // The export that is left must import without a single message, which shows that skipping the
    // bad entries kept the text readable.
    SaveDataGroup copy("copy", true);
    copy.Deserialize(exported);
    EXPECT_TRUE(log_.messages().empty());
    EXPECT_EQ(copy.GetInt("Stage", 0), 2);
}

// One bad line, without its line end, and the complete list of errors it must log, in order.
struct ImportCase {
    const char* line;
    Strings errors;
};

TEST_F(SaveDataExportTest, ImportFailuresAreLoggedPerLineAndTheRestStillApplies) {
    // A failure is logged from the inside out: first the reason, then E if the line could not be
    // split or its type is unknown, then D for the line as a whole. A value that does not parse
    // skips E.
    const char* D = "[SaveDataGroup(g)] Deserialize: Failed to deserialize entry: ";
    const char* E = "[SaveDataGroup(g)] DeserializeEntry: Failed to deserialize entry: ";
    // Numbers must fit their type and fill the field: 3000000000 is above the int limit of
    // 2147483647, 1.5 is no int, and 1,5 fails because only a point marks decimals.
    const std::vector<ImportCase> cases = {
        {"Money|FLOAT|abc",
         {"[SaveDataGroup(g)] SetValue: Failed to parse value as float: abc",
          D + std::string("Money|FLOAT|abc")}},
        {"no separator",
         {"[SaveDataGroup] DeserializeEntry: Failed to find key string in entry: no separator",
          E + std::string("no separator"), D + std::string("no separator")}},
        {"|INT|1",
         {"[SaveDataGroup] DeserializeEntry: Failed to find key string in entry: |INT|1",
          E + std::string("|INT|1"), D + std::string("|INT|1")}},
        {"k||1",
         {"[SaveDataGroup] DeserializeEntry: Failed to find value type string in entry: k||1",
          E + std::string("k||1"), D + std::string("k||1")}},
        {"k|INT",
         {"[SaveDataGroup] DeserializeEntry: Failed to find value type string in entry: k|INT",
          E + std::string("k|INT"), D + std::string("k|INT")}},
        {"k|NULL|1",
         {"[SaveDataGroup] DeserializeEntry: Failed to find value type: 'NULL' for entry 'k|NULL|1'",
          E + std::string("k|NULL|1"), D + std::string("k|NULL|1")}},
        {"k|INT|1.5",
         {"[SaveDataGroup(g)] SetValue: Failed to parse value as int: 1.5", D + std::string("k|INT|1.5")}},
        {"k|INT|3000000000",
         {"[SaveDataGroup(g)] SetValue: Failed to parse value as int: 3000000000",
          D + std::string("k|INT|3000000000")}},
        {"k|BOOL|yes",
         {"[SaveDataGroup(g)] SetValue: Failed to parse value as bool: yes", D + std::string("k|BOOL|yes")}},
        {"k|LONG|12x",
         {"[SaveDataGroup(g)] SetValue: Failed to parse value as long: 12x", D + std::string("k|LONG|12x")}},
        {"k|DOUBLE|1,5",
         {"[SaveDataGroup(g)] SetValue: Failed to parse value as double: 1,5",
          D + std::string("k|DOUBLE|1,5")}},
        {"k|DATE_TIME|2024-01-01",
         {"[SaveDataGroup(g)] SetValue: Failed to parse value as DateTime: 2024-01-01",
          D + std::string("k|DATE_TIME|2024-01-01")}},
        {"a:b|INT|1",
         {"[SaveDataGroup(g)] SetInt( a:b ): A key must not contain ':' or ';'",
          D + std::string("a:b|INT|1")}},
    };
    for (const ImportCase& c : cases) {
        // Each case starts from reset static state and an empty log, so errors from one case
        // cannot count towards the next.
        platform::StaticReset::ResetAll();
        log_.Clear();
        SaveDataGroup group("g", false);
        // The bad line stands between two good ones and ends in a carriage return and line feed.
        // The expected errors show no carriage return, so the import has to strip it.
        group.Deserialize(std::string("Before|INT|1\n") + c.line + "\r\nAfter|STRING|x|y\n");
        EXPECT_EQ(log_.Errors(), c.errors) << c.line;
        EXPECT_EQ(group.GetInt("Before", 0), 1) << c.line;
        EXPECT_EQ(group.GetString("After", std::nullopt), "x|y") << c.line;
        // A value that fails to parse must not leave its key behind in the group.
        EXPECT_FALSE(group.HasKey("k")) << c.line;
        // These groups use bare keys in one store, so the entries have to go before the next case
        // runs.
        group.DeleteAll();
    }
}

TEST_F(SaveDataExportTest, AnImportCannotReplaceTheKeyList) {
    SaveDataGroup group("g", false);
    group.SetFloat("Money", 5);
    log_.Clear();
    group.Deserialize("SDGKLK|STRING|Evil:INT\nPower|FLOAT|2\n");
    EXPECT_EQ(
        log_.Errors(),
        (Strings{"[SaveDataGroup(g)] SetString( SDGKLK ): The key is reserved for the key list",
                 "[SaveDataGroup(g)] Deserialize: Failed to deserialize entry: SDGKLK|STRING|Evil:INT"}));
    // Evil never enters the list, the existing entries keep their places, and Power from the line
    // after the refused one is added at the end.
    EXPECT_EQ(Preferences::GetString("SDGKLK"), "Money:FLOAT;SDGKLK:STRING;Power:FLOAT");
}

TEST_F(SaveDataExportTest, AnImportStoresTheKeyListOnceAtItsEnd) {
    auto backend = std::make_shared<test::RecordingBackend>();
    SaveDataGroup group("g", false, backend);
    group.Deserialize("a|INT|1\nb|INT|2\n");
    // Storing the list after each entry would show a SetString between the two SetInt calls. The
    // list also names its own key, which is added last because it is first stored here.
    EXPECT_EQ(backend->calls,
              (Strings{"SetInt a=1", "SetInt b=2", "SetString SDGKLK=a:INT;b:INT;SDGKLK:STRING"}));
}

}  // namespace
}  // namespace VelmEngine::SaveData
