// The facade's start from its settings resource, its backends and its user-data slots.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/savedata/SaveDataBackend_PlayerPrefs.h"
#include "framework/savedata/SaveDataFacade.h"
#include "platform/data/AssetsFolder.h"
#include "platform/prefs/Preferences.h"
#include "tests/framework/savedata/SaveDataTestSupport.h"

namespace VelmEngine::SaveData {
namespace {

using platform::Preferences;
using Strings = std::vector<std::string>;

// Drives the save-data facade through its static functions and checks the result on a real
// preferences store or on a recording backend. The base fixture opens a fresh store and resets the
// statics, and UseSettings resets them again once the assets folder points at a temporary one.
// Calls made directly on the facade go to the global group, while _pUserData() gives the group of
// the active slot, whose keys carry a prefix such as user0_. Each group keeps the backend it was
// given, so the tests can move one group and watch the others stay.
class SaveDataFacadeTest : public test::PreferencesFixture {
  protected:
    void TearDown() override {
        // The override is static and outlives the fixture, so without this line later tests would
        // still look for resources in this test's folder.
        platform::AssetsFolder::SetOverride(std::nullopt);
        test::PreferencesFixture::TearDown();
    }

    // Starts the facade from a resource folder that holds only `settings` (none: no file).
    void UseSettings(const std::optional<std::string>& settings) {
        const std::filesystem::path resources = assets_.path() / "resources";
        std::filesystem::create_directories(resources);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the facade reads it.
        if (settings) std::ofstream(resources / "SaveDataFacadeSettings.json") << *settings;
        platform::AssetsFolder::SetOverride(assets_.path());
        platform::StaticReset::ResetAll();
    }

    test::TempFolder assets_;
};

TEST_F(SaveDataFacadeTest, TheGamesSettingsResourceChoosesThePreferences) {
    ASSERT_NE(SaveDataFacade::_pDefaultBackend(), nullptr);
    EXPECT_EQ(SaveDataFacade::_pDefaultBackend()->_pSaveDataBackendId(), "PlayerPrefs");
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SaveDataFacadeTest, WithoutUsableSettingsThePreferencesAreTheDefault) {
    struct Case {
        const char* name;
        std::optional<std::string> settings;
        Strings errors;
    };
    // The case without a file has to come first: the folder is shared by all cases and UseSettings
    // never removes a file that an earlier case wrote.
    const std::vector<Case> cases = {
        {"no resource", std::nullopt, {}},
        {"no backend named",
         R"({"asset": "SaveDataFacadeSettings", "fields": {"_defaultBackendId": ""}})",
         {}},
        {"unknown backend",
         R"({"asset": "SaveDataFacadeSettings", "fields": {"_defaultBackendId": "Cloud"}})",
         {"[SaveDataFacadeSettings] Unknown save data backend id: 'Cloud'"}},
    };
    for (const Case& c : cases) {
        UseSettings(c.settings);
        // Clearing after the reset still catches the unknown id error, because the settings are
        // read at the first facade call below and not during ResetAll.
        log_.Clear();
        ASSERT_NE(SaveDataFacade::_pDefaultBackend(), nullptr) << c.name;
        EXPECT_EQ(SaveDataFacade::_pDefaultBackend()->_pSaveDataBackendId(), "PlayerPrefs") << c.name;
        EXPECT_EQ(log_.Errors(), c.errors) << c.name;
        SaveDataFacade::SetFloat("Money", 5);
        EXPECT_EQ(Preferences::GetFloat("Money"), 5.0f) << c.name;
    }
}

TEST_F(SaveDataFacadeTest, SetBackendMovesOnlyTheGlobalGroup) {
    const auto preferences = SaveDataFacade::_pDefaultBackend();
    auto recording = std::make_shared<test::RecordingBackend>();
    SaveDataFacade::SetBackend(recording);
    SaveDataFacade::SetInt("Lives", 3);
    // Slot 0 is prepared here, after SetBackend, and still writes to the preferences: SetBackend
    // leaves the default backend for new groups alone.
    SaveDataFacade::_pUserData()->SetInt("Lives", 4);
    EXPECT_EQ(recording->calls, (Strings{"SetString SDGKLK=Lives:INT;SDGKLK:STRING", "SetInt Lives=3"}));
    EXPECT_EQ(SaveDataFacade::_pDefaultBackend(), preferences);
    EXPECT_EQ(Preferences::GetInt("user0_Lives"), 4);
    EXPECT_FALSE(Preferences::HasKey("Lives"));

    // Groups made from now on take the new default backend.
    SaveDataFacade::_pDefaultBackend(recording);
    // Slot 1 has no group yet, so it is made with the recording backend; the group of slot 0
    // already exists.
    SaveDataFacade::SetActiveUserDataSlot(1);
    SaveDataFacade::_pUserData()->SetInt("Lives", 5);
    EXPECT_EQ(recording->calls.back(), "SetInt user1_Lives=5");
}

TEST_F(SaveDataFacadeTest, PreSaveSubscribersRunOnTheGlobalGroupsSave) {
    auto recording = std::make_shared<test::RecordingBackend>();
    SaveDataFacade::SetBackend(recording);
    // The delegate has a name because the same object is needed again to unsubscribe with -=.
    const platform::Delegate<void()> handler = [&] { recording->calls.push_back("pre-save"); };
    SaveDataFacade::_pOnPreSave() += handler;
    SaveDataFacade::Save();
    SaveDataFacade::_pOnPreSave() -= handler;
    SaveDataFacade::Save();
    EXPECT_EQ(recording->calls, (Strings{"pre-save", "Save", "Save"}));
}

TEST_F(SaveDataFacadeTest, UserSlotsArePreparedOnFirstUse) {
    EXPECT_EQ(SaveDataFacade::_pActiveUserDataSlotIdx(), -1);
    // Asking about a slot neither creates nor activates it, so the index is still -1 afterwards.
    EXPECT_FALSE(SaveDataFacade::HasUserDataInSlot(0));
    EXPECT_EQ(SaveDataFacade::_pActiveUserDataSlotIdx(), -1);

    // With no slot chosen yet, asking for the user data prepares slot 0 and makes it active.
    const auto user0 = SaveDataFacade::_pUserData();
    ASSERT_NE(user0, nullptr);
    EXPECT_EQ(user0->_pGroupId(), "user0");
    EXPECT_EQ(SaveDataFacade::_pActiveUserDataSlotIdx(), 0);

    SaveDataFacade::_pActiveUserDataSlotIdx(2);
    SaveDataFacade::_pUserData()->SetInt("lives", 3);
    EXPECT_EQ(Preferences::GetInt("user2_lives"), 3);
    EXPECT_EQ(Preferences::GetString("user2_SDGKLK"), "lives:INT;SDGKLK:STRING");
    EXPECT_TRUE(SaveDataFacade::HasUserDataInSlot(0));
    EXPECT_TRUE(SaveDataFacade::HasUserDataInSlot(2));

    // Adding creates the group of slot 7 but leaves slot 2 active.
    SaveDataFacade::AddUserDataSlot(7);
    EXPECT_TRUE(SaveDataFacade::HasUserDataInSlot(7));
    EXPECT_EQ(SaveDataFacade::_pActiveUserDataSlotIdx(), 2);

    // Any negative index is stored as -1, here from -5. After this explicit choice _pUserData()
    // gives null and does not prepare slot 0 as it did at first use.
    SaveDataFacade::SetActiveUserDataSlot(-5);
    EXPECT_EQ(SaveDataFacade::_pActiveUserDataSlotIdx(), -1);
    EXPECT_EQ(SaveDataFacade::_pUserData(), nullptr);
}

TEST_F(SaveDataFacadeTest, AClearedSlotMadeActiveAgainGetsAFreshGroup) {
    SaveDataFacade::SetActiveUserDataSlot(3);
    // A weak pointer, so that the test does not keep the group alive itself and can see that
    // clearing the slot releases the last owner.
    const std::weak_ptr<SaveDataGroup> before = SaveDataFacade::_pUserData();
    SaveDataFacade::_pUserData()->SetFloat("Money", 9);

    SaveDataFacade::ClearUserDataSlot(3);
    EXPECT_FALSE(SaveDataFacade::HasUserDataInSlot(3));
    EXPECT_EQ(SaveDataFacade::_pActiveUserDataSlotIdx(), 3);
    // The index stays 3 but the slot is empty, and reading the user data does not refill it.
    EXPECT_EQ(SaveDataFacade::_pUserData(), nullptr);
    EXPECT_TRUE(before.expired());
    // The values stay in the backend.
    EXPECT_EQ(Preferences::GetFloat("user3_Money"), 9.0f);

    // Choosing the index that is already active still makes a new group, which finds Money again
    // through the key list stored for user3.
    SaveDataFacade::SetActiveUserDataSlot(3);
    const auto fresh = SaveDataFacade::_pUserData();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->_pGroupId(), "user3");
    EXPECT_TRUE(fresh->HasKey("Money"));
    EXPECT_EQ(fresh->GetFloat("Money", 0), 9.0f);
}

TEST_F(SaveDataFacadeTest, TheDebugMenuPlaceKeepsWhatItIsGiven) {
    EXPECT_EQ(SaveDataFacade::_pDebugMenu(), nullptr);
    SaveDataFacade::_pDebugMenu(nullptr);
    EXPECT_EQ(SaveDataFacade::_pDebugMenu(), nullptr);
}

}  // namespace
}  // namespace VelmEngine::SaveData
