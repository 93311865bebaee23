// Save-data groups and their stored key list, on a real preferences store and on a recording
// backend where the order of writes matters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/savedata/SaveDataFacade.h"
#include "framework/savedata/SaveDataGroup.h"
#include "platform/prefs/Preferences.h"
#include "tests/framework/savedata/SaveDataTestSupport.h"

namespace VelmEngine::SaveData {
namespace {

using platform::DateTime;
using platform::Preferences;
using Strings = std::vector<std::string>;

// Checks how a group keeps a list of its keys and their value types, stored as text under the key
// SDGKLK beside the values. Most tests write through the facade and then look into Preferences to
// see what was really stored, while others build a group on a recording backend to check the order
// of calls. The list decides which keys exist for the group: it is stored before the first value
// of a new key, loaded when a group gets a backend, and cleared of entries that no longer fit.
// Restart() stands for a new run of the program on the same store.
class SaveDataGroupTest : public test::PreferencesFixture {};

TEST_F(SaveDataGroupTest, AFreshStoreThenTheFirstWriteThenARestart) {
    EXPECT_FALSE(SaveDataFacade::HasKey("HighestCompletedStage"));
    // A read of an unknown key gives back the caller's default and registers nothing, so the store
    // still has no key list afterwards.
    EXPECT_EQ(SaveDataFacade::GetFloat("Money", 3000), 3000.0f);
    EXPECT_FALSE(Preferences::HasKey("SDGKLK"));

    SaveDataFacade::SetFloat("Money", 5);
    EXPECT_EQ(Preferences::GetFloat("Money"), 5.0f);
    // The first write registers its own key and then the list's key, which is why SDGKLK comes
    // second and not last. Later keys are appended behind it.
    EXPECT_EQ(Preferences::GetString("SDGKLK"), "Money:FLOAT;SDGKLK:STRING");
    EXPECT_TRUE(SaveDataFacade::HasKey("Money"));
    EXPECT_TRUE(SaveDataFacade::HasKey("SDGKLK"));

    SaveDataFacade::SetInt("HighestCompletedStage", 4);
    SaveDataFacade::SetFloat("Power", 2);
    EXPECT_EQ(Preferences::GetString("SDGKLK"),
              "Money:FLOAT;SDGKLK:STRING;HighestCompletedStage:INT;Power:FLOAT");

    // The facade's groups are dropped here, so the values below can only come from the stored list
    // and the stored values.
    Restart();
    EXPECT_TRUE(SaveDataFacade::HasKey("Money"));
    EXPECT_EQ(SaveDataFacade::GetFloat("Money", 3000), 5.0f);
    EXPECT_EQ(SaveDataFacade::GetInt("HighestCompletedStage", 0), 4);
    EXPECT_EQ(SaveDataFacade::GetFloat("Power", 1), 2.0f);
    EXPECT_EQ(Preferences::GetString("SDGKLK"),
              "Money:FLOAT;SDGKLK:STRING;HighestCompletedStage:INT;Power:FLOAT");
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SaveDataGroupTest, TheFirstWriteStoresTheWholeListOnceBeforeTheValue) {
    auto backend = std::make_shared<test::RecordingBackend>();
    SaveDataGroup group("global", false, backend);
    group.SetFloat("Money", 5);
    // Money is already listed as FLOAT, so this write stores only the value and leaves the list
    // alone.
    group.SetFloat("Money", 6);
    EXPECT_EQ(backend->calls, (Strings{"SetString SDGKLK=Money:FLOAT;SDGKLK:STRING",
                                       "SetFloat Money=5.000000", "SetFloat Money=6.000000"}));
}

TEST_F(SaveDataGroupTest, AValueDeletedBehindTheStoresBackIsDroppedAtTheNextStart) {
    SaveDataFacade::SetFloat("Money", 5);
    SaveDataFacade::SetFloat("Power", 2);
    // Deleting in Preferences goes past the group, so the stored list still names Money until the
    // next load compares it with the values.
    Preferences::DeleteKey("Money");

    Restart();
    EXPECT_FALSE(SaveDataFacade::HasKey("Money"));
    EXPECT_TRUE(SaveDataFacade::HasKey("Power"));
    EXPECT_EQ(Preferences::GetString("SDGKLK"), "SDGKLK:STRING;Power:FLOAT");
}

TEST_F(SaveDataGroupTest, LoadingStoresTheListOnceAndValidatingOnlyWhenItDropsSomething) {
    auto backend = std::make_shared<test::RecordingBackend>();
    // Filling the map directly records no call, so every recorded call below comes from the
    // group's constructor.
    backend->values["SDGKLK"] = std::string("Money:FLOAT;SDGKLK:STRING;Gone:INT");
    backend->values["Money"] = 5.0f;
    SaveDataGroup group("global", false, backend);
    // The first call stores the list as it was loaded. The second follows because Gone has no
    // value in the backend and is dropped; a list with nothing to drop would give only the first
    // call.
    EXPECT_EQ(backend->calls, (Strings{"SetString SDGKLK=Money:FLOAT;SDGKLK:STRING;Gone:INT",
                                       "SetString SDGKLK=Money:FLOAT;SDGKLK:STRING"}));
    EXPECT_FALSE(group.HasKey("Gone"));
}

TEST_F(SaveDataGroupTest, ABrokenStoredListIsRepaired) {
    // The empty piece and Broken have no ':' and are skipped without an error. Odd and Nil do form
    // pairs, but their types are not known, so each of them logs one error.
    Preferences::SetString("SDGKLK", "Money:FLOAT;;Broken;Odd:WEIRD;Nil:null;Stage:INT;SDGKLK:STRING");
    Preferences::SetFloat("Money", 5);
    Preferences::SetInt("Stage", 3);
    // Odd gets a value so that its unknown type, and not a missing value, is the reason it is
    // dropped.
    Preferences::SetInt("Odd", 1);
    EXPECT_EQ(SaveDataFacade::GetFloat("Money", 0), 5.0f);
    EXPECT_FALSE(SaveDataFacade::HasKey("Odd"));
    EXPECT_FALSE(SaveDataFacade::HasKey("Broken"));
    EXPECT_FALSE(SaveDataFacade::HasKey("Nil"));
    EXPECT_EQ(SaveDataFacade::GetInt("Stage", 0), 3);
    EXPECT_EQ(Preferences::GetString("SDGKLK"), "Money:FLOAT;Stage:INT;SDGKLK:STRING");
    EXPECT_EQ(log_.Errors(),
              (Strings{"[SaveDataGroup(global)] DeserializeKeyList: Failed to find value type data for "
                       "deserialized value type: WEIRD",
                       // The null text reads as no type text at all.
                       "[SaveDataGroup(global)] DeserializeKeyList: Failed to find value type data for "
                       "deserialized value type: "}));
}

TEST_F(SaveDataGroupTest, AWriteUnderAnotherTypeMovesTheKeyToTheEnd) {
    SaveDataFacade::SetInt("Lives", 3);
    SaveDataFacade::SetFloat("Money", 5);
    // The mismatch is logged but the write still goes through. The old entry is removed and a new
    // one appended, so Lives:INT at the front becomes Lives:FLOAT at the end.
    SaveDataFacade::SetFloat("Lives", 2.5f);
    EXPECT_EQ(log_.Errors(),
              (Strings{"[SaveDataGroup(global)] EnsureKeyData: Value type mismatch for key: Lives(INT "
                       "!= FLOAT)"}));
    EXPECT_EQ(Preferences::GetString("SDGKLK"), "SDGKLK:STRING;Money:FLOAT;Lives:FLOAT");
    EXPECT_EQ(SaveDataFacade::GetFloat("Lives", 0), 2.5f);
}

TEST_F(SaveDataGroupTest, ReadsDoNotCompareTheRegisteredType) {
    SaveDataFacade::SetBool("Flag", true);
    // The stored bool reads back as the int 1 and no mismatch is reported; only writes check the
    // registered type.
    EXPECT_EQ(SaveDataFacade::GetInt("Flag", 0), 1);
    EXPECT_EQ(SaveDataFacade::GetInt("Unregistered", 7), 7);
    // The value now exists in the store, but the key is not in the group's list, so the read below
    // still gives the default 7.
    Preferences::SetInt("Unregistered", 1);
    EXPECT_EQ(SaveDataFacade::GetInt("Unregistered", 7), 7);
}

TEST_F(SaveDataGroupTest, DeleteKeyAndDeleteAll) {
    SaveDataFacade::SetFloat("Money", 5);
    SaveDataFacade::SetFloat("Power", 2);
    SaveDataFacade::SetInt("HighestCompletedStage", 1);
    SaveDataFacade::DeleteKey("Power");
    EXPECT_FALSE(Preferences::HasKey("Power"));
    EXPECT_FALSE(SaveDataFacade::HasKey("Power"));
    EXPECT_EQ(Preferences::GetString("SDGKLK"), "Money:FLOAT;SDGKLK:STRING;HighestCompletedStage:INT");
    // Deleting an unknown key does nothing and logs nothing, which the empty error list at the end
    // of the test confirms.
    SaveDataFacade::DeleteKey("NotThere");

    // The list's own key goes as well, though DeleteKey refuses it when called with that name.
    SaveDataFacade::DeleteAll();
    for (const char* key : {"Money", "HighestCompletedStage", "SDGKLK"}) {
        EXPECT_FALSE(SaveDataFacade::HasKey(key)) << key;
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    }
    Restart();
    EXPECT_FALSE(SaveDataFacade::HasKey("Money"));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SaveDataGroupTest, TheKeyListKeyIsReservedForTheGroup) {
    SaveDataFacade::SetFloat("Money", 5);
    log_.Clear();
    // If this were let through, the text would replace the stored list and the group would lose
    // track of Money at the next load.
    SaveDataFacade::SetString("SDGKLK", "Evil:INT");
    SaveDataFacade::SetInt("SDGKLK", 1);
    SaveDataFacade::DeleteKey("SDGKLK");
    EXPECT_EQ(log_.Errors(),
              (Strings{
                  "[SaveDataGroup(global)] SetString( SDGKLK ): The key is reserved for the key list",
                  "[SaveDataGroup(global)] SetInt( SDGKLK ): The key is reserved for the key list",
                  "[SaveDataGroup(global)] DeleteKey( SDGKLK ): The key is reserved for the key list",
              }));
    EXPECT_EQ(Preferences::GetString("SDGKLK"), "Money:FLOAT;SDGKLK:STRING");
    EXPECT_TRUE(SaveDataFacade::HasKey("SDGKLK"));
}

TEST_F(SaveDataGroupTest, KeysThatWouldBreakTheStoredListAreRefused) {
    // The list joins key and type with ':' and entries with ';', so a;b:INT would read back as the
    // piece a and a key b of type INT.
    SaveDataFacade::SetFloat("a:b", 1);
    SaveDataFacade::SetInt("a;b", 1);
    EXPECT_EQ(log_.Errors(), (Strings{
                                 "[SaveDataGroup(global)] SetFloat( a:b ): A key must not contain ':' or ';'",
                                 "[SaveDataGroup(global)] SetInt( a;b ): A key must not contain ':' or ';'",
                             }));
    EXPECT_FALSE(SaveDataFacade::HasKey("a:b"));
    EXPECT_FALSE(Preferences::HasKey("a:b"));
    // The key is refused before anything is registered, so not even the list is written.
    EXPECT_FALSE(Preferences::HasKey("SDGKLK"));
}

TEST_F(SaveDataGroupTest, WithoutABackendWritesAreRefusedAndReadsGiveTheDefault) {
    SaveDataFacade::SetFloat("Money", 5);
    // The facade's global group loses its backend but keeps its key list in memory.
    SaveDataFacade::SetBackend(nullptr);
    log_.Clear();
    SaveDataFacade::SetBool("k", true);
    SaveDataFacade::SetInt("k", 1);
    SaveDataFacade::SetLong("k", 1);
    SaveDataFacade::SetFloat("k", 1);
    SaveDataFacade::SetDouble("k", 1);
    SaveDataFacade::SetString("k", "1");
    SaveDataFacade::SetDateTime("k", DateTime{});
    EXPECT_EQ(log_.Errors(), (Strings{
                                 "[SaveDataGroup(global)] SetBool( k ): No backend",
                                 "[SaveDataGroup(global)] SetInt( k ): No backend",
                                 "[SaveDataGroup(global)] SetLong( k ): No backend",
                                 "[SaveDataGroup(global)] SetFloat( k ): No backend",
                                 "[SaveDataGroup(global)] SetDouble( k ): No backend",
                                 "[SaveDataGroup(global)] SetString( k ): No backend",
                                 "[SaveDataGroup(global)] SetDateTime( k ): No backend",
                             }));
    // HasKey answers from the list and is still true, while GetFloat has no backend to read from
    // and gives the default 1, not the stored 5.
    EXPECT_TRUE(SaveDataFacade::HasKey("Money"));
    EXPECT_EQ(SaveDataFacade::GetFloat("Money", 1), 1.0f);
    // These three calls must neither fail nor reach the old store; Money is still there
    // afterwards.
    SaveDataFacade::DeleteAll();
    SaveDataFacade::DeleteKey("Money");
    SaveDataFacade::Save();
    EXPECT_TRUE(Preferences::HasKey("Money"));

    // The same backend again is a new one for the group: the list is loaded from it.
    SaveDataFacade::SetBackend(SaveDataFacade::_pDefaultBackend());
    EXPECT_EQ(SaveDataFacade::GetFloat("Money", 1), 5.0f);
}

TEST_F(SaveDataGroupTest, EveryTypeRoundTripsThroughAGroup) {
    // No backend is passed, so the group uses the default one. The true makes it put its id before
    // each stored key, as in profile_t.
    SaveDataGroup group("profile", true);
    const DateTime when{2020, 2, 29, 23, 59, 58};
    group.SetBool("b", true);
    group.SetInt("i", -3);
    // 2^40 does not fit in 32 bits, so a value cut to an int on the way would show up here.
    group.SetLong("l", 1LL << 40);
    // Neither 0.3f nor 1.0 / 3.0 survives rounding to a few decimal digits, so the exact
    // comparisons below need the full precision to be kept.
    group.SetFloat("f", 0.3f);
    group.SetDouble("d", 1.0 / 3.0);
    group.SetString("s", "caf\u00e9");
    group.SetDateTime("t", when);
    EXPECT_TRUE(group.GetBool("b", false));
    EXPECT_EQ(group.GetInt("i", 0), -3);
    EXPECT_EQ(group.GetLong("l", 0), 1LL << 40);
    EXPECT_EQ(group.GetFloat("f", 0), 0.3f);
    EXPECT_EQ(group.GetDouble("d", 0), 1.0 / 3.0);
    EXPECT_EQ(group.GetString("s", std::nullopt), "caf\u00e9");
    EXPECT_EQ(group.GetDateTime("t", {}), when);
    EXPECT_EQ(Preferences::GetString("profile_t"), "02/29/2020 23:59:58");
    // The key list key is stored under its full key and listed under its own.
    EXPECT_EQ(Preferences::GetString("profile_SDGKLK"),
              "b:BOOL;SDGKLK:STRING;i:INT;l:LONG;f:FLOAT;d:DOUBLE;s:STRING;t:DATE_TIME");

    // 2021 is not a leap year, so 29 February does not exist, unlike in 2020 above. The value is
    // refused before its key is registered.
    group.SetDateTime("bad", DateTime{2021, 2, 29});
    EXPECT_FALSE(group.HasKey("bad"));
    EXPECT_EQ(log_.Errors(), (Strings{"[SaveDataGroup(profile)] SetDateTime( bad ): Not a valid date-time"}));
}

TEST_F(SaveDataGroupTest, PreSaveRunsBeforeTheBackendSaves) {
    auto backend = std::make_shared<test::RecordingBackend>();
    SaveDataGroup group("g", false, backend);
    platform::Delegate<void()> handler = [&] { backend->calls.push_back("pre-save"); };
    group._onPreSave += handler;
    group.Save();
    group._onPreSave -= handler;
    group.Save();
    EXPECT_EQ(backend->calls, (Strings{"pre-save", "Save", "Save"}));
}

TEST_F(SaveDataGroupTest, TheServerCallsOnlyCallBack) {
    SaveDataGroup group("g", false, std::make_shared<test::RecordingBackend>());
    int calls = 0;
    const SaveDataGroup::Action count = [&] { ++calls; };
    // The callback runs before each call returns, since the count is compared with no waiting.
    group.UploadToServer("tag", count);
    group.SearchServer("device", "tag", 10, 0, count);
    group.DownloadFromServer(1, count);
    // An empty callback is accepted and skipped, so four calls give a count of 3.
    group.UploadToServer("tag", nullptr);
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace VelmEngine::SaveData
