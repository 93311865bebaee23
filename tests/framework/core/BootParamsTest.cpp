/*
 * Checks how resource URLs are completed and when they are refused. The fixture points the assets
 * folder at a fixed path with an escaped space, so the expected strings do not depend on the
 * machine and show where decoding takes place.
 */
#include "framework/core/BootParams.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/AssetsFolder.h"
#include "tests/support/WorldFixture.h"

namespace {

class BootParamsTest : public velm::test::WorldFixture {
  protected:
    void SetUp() override {
        // The override is in place before the base set-up and removed after the base tear-down, so
        // the world never sees another folder.
        platform::AssetsFolder::SetOverride("/data/My%20Game/assets");
        WorldFixture::SetUp();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        platform::AssetsFolder::SetOverride(std::nullopt);
    }
};

TEST_F(BootParamsTest, DataPathIsTheFileSchemeBeforeTheApplicationDataPath) {
    // The escape stays as it is here, whereas ValidateURL returns the path decoded.
    EXPECT_EQ(BootParams::FULL_DATA_PATH(), "file:////data/My%20Game/assets");
}

TEST_F(BootParamsTest, ValidateUrlCompletesRelativePathsAndKeepsWebUrls) {
    struct Case {
        const char* url;
        const char* expected;
    };
    const Case cases[] = {
        {"bundles/My%20Level.bundle", "file:////data/My Game/assets/bundles/My Level.bundle"},
        {"http://example.com/a%20b.png", "http://example.com/a b.png"},
        {"https://example.com/x", "https://example.com/x"},
        {"httpish/file", "httpish/file"},  // a plain prefix test, as the original does
        {"HTTP://upper/case", "file:////data/My Game/assets/HTTP://upper/case"},
        {"bad%zzescape%4", "file:////data/My Game/assets/bad%zzescape%4"},
        {"..file", "file:////data/My Game/assets/..file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(BootParams::ValidateURL(c.url), std::optional<std::string>(c.expected));
    }
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(BootParamsTest, ValidateUrlRefusesPathsThatLeaveTheDataFolder) {
    // "%2e%2e" is refused as its decoded form "..", and a backslash separates segments too.
    // "a\..\b" is refused although it would resolve to "b".
    for (const char* url : {"../secret.txt", "bundles/../../etc/passwd", "%2e%2e/secret", "a\\..\\b", ".."}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(BootParams::ValidateURL(url), std::nullopt);
    }
    // Stops the test on a wrong count, so that reading the first entry below is valid.
    ASSERT_EQ(log_.Errors().size(), 5u);
    EXPECT_EQ(log_.Errors()[0], "[BootParams] Refused URL that leaves the data folder: '../secret.txt'");
}

TEST_F(BootParamsTest, NoBootParametersOnThisTarget) {
    EXPECT_EQ(BootParams::GetBootParam("lang", true), std::nullopt);
    EXPECT_EQ(BootParams::GetBootParam("lang", false), std::nullopt);
}

}  // namespace
