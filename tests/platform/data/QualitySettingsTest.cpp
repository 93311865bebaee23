// Quality levels read from the resource on first use, a current level that only valid indices
// change, and a malformed file that leaves one default level with an error.

#include <fstream>

#include <gtest/gtest.h>

#include "platform/data/AssetsFolder.h"
#include "platform/data/QualitySettings.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::QualitySettings;

class QualitySettingsTest : public WorldFixture {
  protected:
    // The override is static and would outlive the test, pointing later ones at a temporary folder
    // that is gone, so it is cleared here while assets_ still exists.
    void TearDown() override {
        platform::AssetsFolder::SetOverride(std::nullopt);
        WorldFixture::TearDown();
    }
    void UseResource(const std::string& text) {
        std::filesystem::create_directories(assets_ / "resources");
        // The temporary stream closes at the end of this statement, so the text is fully on disk
        // before Reload is called. The folder must already exist, because ofstream creates none.
        std::ofstream(assets_ / "resources" / QualitySettings::RESOURCE_FILE) << text;
        platform::AssetsFolder::SetOverride(assets_.path());
        QualitySettings::Reload();
    }
    TempFolder assets_;
};

TEST_F(QualitySettingsTest, TheGamesLevelsStartAtTheOneTheDataNames) {
    EXPECT_EQ(QualitySettings::names(),
              (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
    // Levels count from zero, so 2 is the third name, "Medium".
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::current().name, "Medium");
}

TEST_F(QualitySettingsTest, SettingALevelKeepsItsSettingsAndCountsTheChange) {
    UseResource(R"({"current": 0, "levels": [{"name": "Fast", "vSyncCount": 0, "antiAliasing": 0},
                                            {"name": "Nice", "vSyncCount": 1, "antiAliasing": 4, "lodBias": 2}]})");
    EXPECT_EQ(QualitySettings::current().name, "Fast");
    // The counter is shared by the whole process and may not start at zero, so only its growth is
    // compared.
    const std::uint64_t changes = QualitySettings::changeCount();
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::changeCount(), changes + 1);
    const platform::QualityLevel& nice = QualitySettings::current();
    EXPECT_EQ(nice.antiAliasing, 4);
    EXPECT_EQ(nice.vSyncCount, 1);
    EXPECT_EQ(nice.lodBias, 2.0f);
    EXPECT_EQ(nice.pixelLightCount, 1);  // not in the data: the default

    // With two levels the valid indices are 0 and 1; these are the nearest ones outside. Each must
    // warn, leave level 1 current and not count as a change.
    for (int bad : {-1, 2}) {
        QualitySettings::SetQualityLevel(bad);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    }
    EXPECT_EQ(log_.Warnings(), (std::vector<std::string>{"[QualitySettings] No quality level -1",
                                                         "[QualitySettings] No quality level 2"}));
    EXPECT_EQ(QualitySettings::changeCount(), changes + 1);
}

TEST_F(QualitySettingsTest, AMalformedFileLeavesOneDefaultLevel) {
    struct Case {
        const char* text;
        const char* error;
    };
    // In turn: text that doesn't parse, a level without a name, and a level whose vSyncCount is
    // text. The expected strings are only beginnings, since the lines for malformed levels go on
    // with a detail that isn't fixed here.
    const Case cases[] = {
        {"not json", "[QualitySettings] QualitySettings.json: expected an object with a \"levels\" array"},
        {R"({"levels": [{"vSyncCount": 1}]})",
         "[QualitySettings] QualitySettings.json: a level is malformed: "},
        {R"({"levels": [{"name": "A", "vSyncCount": "one"}]})",
         "[QualitySettings] QualitySettings.json: a level is malformed: "},
    };
    for (const Case& c : cases) {
        // Without this the second case would see the first one's error as well and fail the count
        // of one.
        log_.Clear();
        UseResource(c.text);
        EXPECT_EQ(QualitySettings::names(), std::vector<std::string>{"Default"}) << c.text;
        ASSERT_EQ(log_.Errors().size(), 1u) << c.text;
        EXPECT_EQ(log_.Errors()[0].rfind(c.error, 0), 0u) << log_.Errors()[0];
    }
}

}  // namespace
}  // namespace velm::test
