/*
 * Checks where the data folder is looked for and how it is created. A table of cases sets an
 * override and three environment variables and compares the resolved path, or the single error
 * when no place is left. Two further tests use real temporary folders, one for creation on first
 * use and one for places where no folder can exist. The override is static state that outlives a
 * test, so those that set it clear it again.
 */
#include <gtest/gtest.h>

#include "platform/prefs/DataFolder.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace platform {
namespace {

using prefs_test::ScopedEnvironment;
using prefs_test::TempFolder;

// One row of the table. For the inputs, nullopt means not set, which differs from an empty string:
// a variable can be set and still be empty. A nullopt in expected means that resolving must fail
// and log the error.
struct ResolutionCase {
    const char* name;
    std::optional<std::string> override;
    std::optional<std::string> velmDataDir;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::optional<std::string> expected;
};

class DataFolderResolutionTest : public ::testing::TestWithParam<ResolutionCase> {
  protected:
    void TearDown() override { DataFolder::ClearOverride(); }
};

// The override and VELM_DATA_DIR are taken as they stand, while "velm-mining" is added below
// XDG_DATA_HOME and ".local/share/velm-mining" below HOME. All three variables are fixed in each
// case, so the machine's own settings cannot decide the result.
TEST_P(DataFolderResolutionTest, FollowsTheOrderOfPlaces) {
    const auto& c = GetParam();
    ScopedEnvironment velm("VELM_DATA_DIR", c.velmDataDir);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    if (c.override) DataFolder::SetOverride(*c.override);
    velm::test::LogCapture log;
    const auto resolved = DataFolder::Resolve();
    if (c.expected) {
        ASSERT_TRUE(resolved.has_value());
        EXPECT_EQ(resolved->string(), *c.expected);
        EXPECT_TRUE(log.Errors().empty());
    } else {
        EXPECT_FALSE(resolved.has_value());
        EXPECT_EQ(log.Errors(),
                  (std::vector<std::string>{"[DataFolder] cannot find the data folder: none of "
                                            "--data-dir, VELM_DATA_DIR, XDG_DATA_HOME or HOME is set"}));
    }
}

// Each row leaves later places filled in, to show that the earlier one wins. In
// EmptyVariableIgnored the empty VELM_DATA_DIR is passed over and "/x" gives "/x/velm-mining". A
// relative path is kept from VELM_DATA_DIR but skipped from XDG_DATA_HOME, which falls through to
// HOME.
INSTANTIATE_TEST_SUITE_P(
    Places, DataFolderResolutionTest,
    ::testing::Values(ResolutionCase{"OverrideFirst", "/o", "/v", "/x", "/h", "/o"},
                      ResolutionCase{"VariableNext", std::nullopt, "/v", "/x", "/h", "/v"},
                      ResolutionCase{"RelativeVariableKept", std::nullopt, "rel/dir", "/x", "/h", "rel/dir"},
                      ResolutionCase{"XdgNext", std::nullopt, std::nullopt, "/x", "/h", "/x/velm-mining"},
                      ResolutionCase{"EmptyVariableIgnored", std::nullopt, "", "/x", "/h", "/x/velm-mining"},
                      ResolutionCase{"HomeLast", std::nullopt, std::nullopt, std::nullopt, "/h",
                                     "/h/.local/share/velm-mining"},
                      ResolutionCase{"RelativeXdgIgnored", std::nullopt, std::nullopt, "x", "/h",
                                     "/h/.local/share/velm-mining"},
                      ResolutionCase{"EmptyXdgIgnored", std::nullopt, std::nullopt, "", "/h",
                                     "/h/.local/share/velm-mining"},
                      ResolutionCase{"Nowhere", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                     std::nullopt}),
    [](const ::testing::TestParamInfo<ResolutionCase>& param) { return std::string(param.param.name); });

TEST(DataFolderTest, IsCreatedWithItsParentsOnFirstUse) {
    TempFolder folder;
    // Both variables come before HOME in the order and would send the folder outside the temporary
    // one if they were set.
    ScopedEnvironment velm("VELM_DATA_DIR", std::nullopt);
    ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnvironment home("HOME", folder.path().string());
    const auto path = DataFolder::Path();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, folder / ".local/share/velm-mining");
    EXPECT_TRUE(std::filesystem::is_directory(*path));
    // The folder now exists, so this second call takes the other path and must give the same
    // answer.
    EXPECT_EQ(DataFolder::Path(), path) << "an existing folder is used as it is";
}

TEST(DataFolderTest, AFolderThatCannotBeCreatedGivesAClearError) {
    TempFolder folder;
    prefs_test::WriteFile(folder / "file", "x");
    // Two ways to fail: the place itself is a regular file, or its parent is one. Neither depends
    // on file permissions, so the result does not change with the user who runs the test.
    const std::vector<std::filesystem::path> impossible = {folder / "file", folder / "file" / "sub"};
    for (const auto& place : impossible) {
        DataFolder::SetOverride(place);
        // A new capture for each place, so the count of one error applies to that place alone.
        velm::test::LogCapture log;
        EXPECT_FALSE(DataFolder::Path().has_value()) << place;
        ASSERT_EQ(log.Errors().size(), 1u) << place;
        EXPECT_EQ(log.Errors()[0].rfind("[DataFolder] ", 0), 0u);
        EXPECT_NE(log.Errors()[0].find("\"" + place.string() + "\""), std::string::npos) << log.Errors()[0];
    }
    DataFolder::ClearOverride();
}

}  // namespace
}  // namespace platform
