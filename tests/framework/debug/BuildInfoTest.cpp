/*
 * Tests of build information read from KEY=VALUE text, and of the app version derived from one of
 * its entries. Most tests pass the text in directly or write it as a resource, then compare the
 * properties with the parsed values or their defaults. The parsed data is static, so it has to be
 * reset wherever a test needs a fresh start. The last test reads the file the build itself
 * produced and checks it against the git checkout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "framework/debug/AppVersionFacade.h"
#include "framework/debug/BrillBuildInfo.h"
#include "platform/device/Screen.h"
#include "tests/support/TempAssetsFixture.h"

namespace {

using BuildInfoTest = velm::test::TempAssetsFixture;

TEST_F(BuildInfoTest, ReadsKeyValueLinesFirstKeyWinningAndEmptyValuesMissing) {
    BrillBuildInfo::Initialize(
        "BUILD_ID=42\r\nBUILD_ID=43\nTITLE=\nPROJECT=a=b=c\nBARE\n\nSPLIT_APK=TRUE\nEXPORT_FORMAT=AaB\n"
        "DEFINES=A B LEVEL_3\nCOLOR=#fff");
    EXPECT_EQ(BrillBuildInfo::_pBuildId(), "42");
    EXPECT_EQ(BrillBuildInfo::_pTitle(), "Project Title");
    // The value ends at the next equals sign, so "a=b=c" gives "a".
    EXPECT_EQ(BrillBuildInfo::_pProject(), "a");
    EXPECT_EQ(BrillBuildInfo::GetVar("BARE", "fallback"), "fallback");
    EXPECT_EQ(BrillBuildInfo::_pColour(), "#fff");
    // Neither "TRUE" nor "AaB" below is in a usual spelling, so these checks cover matching
    // without regard to case.
    EXPECT_TRUE(BrillBuildInfo::_pSplitApk());
    EXPECT_TRUE(BrillBuildInfo::_pWantAab());
    EXPECT_FALSE(BrillBuildInfo::_pWantBitcode());
    EXPECT_EQ(BrillBuildInfo::GetDefine("LEVEL_", "none"), "3");
    // The searched text is cut out wherever it stands in the word: LEVEL_3 without "EVEL" leaves
    // "L_3", just as without "LEVEL_" it leaves "3".
    EXPECT_EQ(BrillBuildInfo::GetDefine("EVEL", "none"), "L_3");
    EXPECT_EQ(BrillBuildInfo::GetDefine("MISSING", "none"), "none");
    // Ten lines: the empty one becomes an entry with an empty key.
    ASSERT_EQ(BrillBuildInfo::keys->size(), 10u);
    EXPECT_EQ((*BrillBuildInfo::keys)[5], "");
    // The text is returned as it was passed in, carriage return and duplicate key included.
    EXPECT_EQ(BrillBuildInfo::GetData(),
              std::optional<std::string>(
                  "BUILD_ID=42\r\nBUILD_ID=43\nTITLE=\nPROJECT=a=b=c\nBARE\n\nSPLIT_APK=TRUE\n"
                  "EXPORT_FORMAT=AaB\nDEFINES=A B LEVEL_3\nCOLOR=#fff"));
    const std::vector<std::string> infos = log_.Infos();
    // Stops the test here if the log is too short, before the entries are indexed.
    ASSERT_GE(infos.size(), 3u);
    EXPECT_EQ(infos[0], "Brill added key: BUILD_ID");
    EXPECT_EQ(infos[1], "Brill added value: 42");
}

TEST_F(BuildInfoTest, WithoutTheResourceEveryPropertyHasItsDefault) {
    // Width and height have no fixed default but fall back to the screen, so its size is set to
    // known numbers.
    platform::Screen::SetSize(720, 1280);
    EXPECT_EQ(BrillBuildInfo::_pBuildDate(), "1985-08-26 01:20:00");
    EXPECT_EQ(BrillBuildInfo::_pBuildId(), "Internal");
    EXPECT_EQ(BrillBuildInfo::_pPlatform(), "Web");
    EXPECT_EQ(BrillBuildInfo::_pAppName(), "TORVIK");
    EXPECT_EQ(BrillBuildInfo::_pBundleVersion(), "0");
    EXPECT_EQ(BrillBuildInfo::_pBundleId(), "");
    EXPECT_FALSE(BrillBuildInfo::_pSplitApk());
    EXPECT_EQ(BrillBuildInfo::_pWidth(), 720);
    EXPECT_EQ(BrillBuildInfo::_pHeight(), 1280);
    // An optional holding an empty string, which is not the same as an empty optional.
    EXPECT_EQ(BrillBuildInfo::GetData(), std::optional<std::string>(""));
}

TEST_F(BuildInfoTest, ResourceIsLoadedOnceAndSizesAreKeptForTheRun) {
    Write("resources/BuildInfo.txt", "WIDTH=640\nHEIGHT=tall\nSPLIT_APK=yes\n");
    platform::Screen::SetSize(100, 200);
    EXPECT_EQ(BrillBuildInfo::_pWidth(), 640);
    // "tall" is not a number, so the height falls back to the screen's 200; likewise "yes" does
    // not count as true below.
    EXPECT_EQ(BrillBuildInfo::_pHeight(), 200);
    EXPECT_FALSE(BrillBuildInfo::_pSplitApk());
    // The sizes were fixed by the first reads above, so new text no longer changes them.
    BrillBuildInfo::Initialize("WIDTH=1\nHEIGHT=2");
    EXPECT_EQ(BrillBuildInfo::_pWidth(), 640);
    EXPECT_EQ(BrillBuildInfo::_pHeight(), 200);
}

TEST_F(BuildInfoTest, AppVersionIsTheBundleVersionReadAsTwoToFourNumbers) {
    struct Case {
        const char* text;
        std::optional<AppVersion> version;
    };
    // Parts that are not given are -1, which keeps "1.4" apart from "1.4.0". The last case has a
    // number too large for 32 bits.
    const Case cases[] = {{"1.4", AppVersion{1, 4, -1, -1}},
                          {"1.4.2", AppVersion{1, 4, 2, -1}},
                          {"1.4.2.9", AppVersion{1, 4, 2, 9}},
                          {"0", std::nullopt},
                          {"1.2.3.4.5", std::nullopt},
                          {"1..2", std::nullopt},
                          {"1.-2", std::nullopt},
                          {"1.2b", std::nullopt},
                          {"", std::nullopt},
                          {"99999999999.1", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops what the previous case left in the statics, so each text is read from a clean
        // state.
        platform::StaticReset::ResetAll();
        BrillBuildInfo::Initialize(std::string("BUNDLE_VERSION=") + c.text);
        // Cleared after Initialize so that the error count below concerns only reading the
        // version.
        log_.Clear();
        EXPECT_EQ(AppVersionFacade::_pAppVersion(), c.version);
        EXPECT_EQ(log_.Errors().size(), c.version ? 0u : 1u);
    }
    // Follows a failed case without a reset, so it also shows that a failure does not stick.
    BrillBuildInfo::Initialize("BUNDLE_VERSION=1.4.2");
    EXPECT_EQ(AppVersionFacade::_pAppVersionString(), "1.4.2");
    EXPECT_EQ(AppVersionFacade::_pAppVersion()->ToString(), "1.4.2");
}

// What a git command prints, or empty.
std::string Git(const std::string& arguments) {
    // The command runs through a shell, so arguments may contain "&&". Error output is dropped,
    // which makes a failing command look like an empty result.
    FILE* pipe = popen(("git -C " VELM_SOURCE_DIR " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return {};
    char buffer[128] = {};
    std::string out;
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    // Removes the line ending that commands print, so results can be compared directly with text
    // such as "yes".
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// The file the build writes into the game's resources.
TEST(BuildInfoFileTest, TheBuildWritesItsCommitAndTime) {
    // There is no fixture here, so the test points to the real assets folder itself and undoes
    // that at the end.
    platform::AssetsFolder::SetOverride(std::filesystem::path(VELM_SOURCE_DIR) / "assets");
    // Without the reset, text parsed by an earlier test could stand in for the file.
    platform::StaticReset::ResetAll();
    BrillBuildInfo::Initialize();
    if (Git("rev-parse HEAD").empty()) GTEST_SKIP() << "not a git checkout";
    // The commit built: this one, or an earlier one when a commit came after the last build.
    const std::string built = BrillBuildInfo::_pBuildId();
    // Requires a full lowercase commit id before it is put into the git command below.
    ASSERT_TRUE(std::regex_match(built, std::regex("[0-9a-f]{40}"))) << built;
    // The ancestor check answers only by exit status, so echo turns success into text. A commit
    // counts as its own ancestor, which covers a build of HEAD.
    EXPECT_EQ(Git("merge-base --is-ancestor " + built + " HEAD && echo yes"), "yes");
    EXPECT_TRUE(std::regex_match(BrillBuildInfo::_pBuildDate(),
                                 std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
    EXPECT_EQ(BrillBuildInfo::_pPlatform(), "Linux");
    EXPECT_TRUE(AppVersionFacade::_pAppVersion().has_value());
    platform::AssetsFolder::SetOverride(std::nullopt);
    platform::StaticReset::ResetAll();
}

}  // namespace
