#include <gtest/gtest.h>

#include "framework/util/AndroidUtils.h"
#include "framework/util/PurchaseCost.h"
#include "framework/util/UwpUtils.h"
#include "platform/device/RecordingAndroidPlatform.h"
#include "platform/device/StorePlatform.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

using platform::RecordingAndroidPlatform;
using platform::Sprite;
using VelmEngine::AndroidUtils;
using VelmEngine::PurchaseCost;
using EType = VelmEngine::PurchaseCost::EType;

namespace {

class AndroidUtilsTest : public velm::test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The test and the platform share one object, so answers set on device_ later in a test
        // are seen by the helpers.
        platform::AndroidPlatform::Set(device_);
    }
    std::shared_ptr<RecordingAndroidPlatform> device_ = std::make_shared<RecordingAndroidPlatform>();
};

std::string Md5(const std::string& text) {
    return AndroidUtils::GetMd5Hash(text);
}

}  // namespace

TEST(AndroidUtilsMd5, HashesTheBytesAsLowercaseHex) {
    EXPECT_EQ(Md5(""), "");
    EXPECT_EQ(Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5("a"), "0cc175b9c0f1b6a831c399e269772661");
    // UTF-8 bytes of "é".
    EXPECT_EQ(Md5("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

TEST_F(AndroidUtilsTest, RequestPermissionsLogsTheLineAndRequestsOnlyWithPermissions) {
    AndroidUtils::RequestPermissions({"android.permission.CAMERA", "android.permission.RECORD_AUDIO"}, 7);
    // The log line gives the number of permissions but names just the first. Comparing the whole
    // list also proves that a single info line was written.
    EXPECT_EQ(log_.Infos(), std::vector<std::string>{"[AndroidUtils] Calling requestPermissions with 2 perms "
                                                     "(android.permission.CAMERA, ...), and request ID 7"});
    ASSERT_EQ(device_->permissionRequests.size(), 1u);
    EXPECT_EQ(device_->permissionRequests[0].requestId, 7);
    EXPECT_EQ(device_->permissionRequests[0].permissions.size(), 2u);

    // Clears the log but not the device's record. The request count staying at 1 therefore shows
    // that the empty list logged a warning and sent nothing.
    log_.Clear();
    AndroidUtils::RequestPermissions({}, 8);
    EXPECT_EQ(device_->permissionRequests.size(), 1u);
    EXPECT_EQ(log_.Warnings().size(), 1u);
    EXPECT_TRUE(log_.Infos().empty());
}

TEST_F(AndroidUtilsTest, PermissionAndNotificationQueriesAskTheDevice) {
    device_->grantedPermissions = {"granted"};
    device_->notificationsEnabled = true;
    EXPECT_TRUE(AndroidUtils::IsPermissionGranted("granted"));
    EXPECT_FALSE(AndroidUtils::IsPermissionGranted("other"));
    EXPECT_TRUE(AndroidUtils::AreNotificationsEnabled());
}

// Each row gives the sources and the text expected to be hashed. A readable device id wins
// whatever the flag says. When the id can't be read, the flag decides: the new behaviour takes the
// Android id "aid", the old one skips it and goes to the network address. Colons are removed from
// the address, so "aa:bb:cc:dd:ee:ff" becomes "aabbccddeeff", and ":::" leaves nothing and falls
// through to 32 zeros.
TEST_F(AndroidUtilsTest, DeviceIdentifierFallsBackAsTheTableSays) {
    const std::string address = "aa:bb:cc:dd:ee:ff";
    const std::string zeros(32, '0');
    struct Case {
        std::optional<std::string> deviceId;
        bool oldBehaviour;
        std::string androidId;
        std::optional<std::string> addressLine;
        std::string hashed;
    };
    for (const Case& c : {
             Case{"imei", false, "aid", address, "imei"},
             Case{"imei", true, "aid", address, "imei"},
             Case{"", false, "aid", address, "aabbccddeeff"},
             Case{"", true, "aid", address, "aid"},
             Case{"", true, "", address, "aabbccddeeff"},
             Case{std::nullopt, false, "aid", address, "aid"},
             Case{std::nullopt, false, "", address, "aabbccddeeff"},
             Case{std::nullopt, true, "aid", address, "aabbccddeeff"},
             Case{std::nullopt, true, "aid", std::nullopt, zeros},
             // An interface line without an address.
             Case{std::nullopt, true, "aid", "", zeros},
             Case{std::nullopt, true, "aid", ":::", zeros},
         }) {
        device_->telephonyDeviceId = c.deviceId;
        device_->androidId = c.androidId;
        // Removes the previous row's address file, so a row without an address line really runs
        // without the file.
        device_->files.clear();
        // The second line must be ignored; if it were read, it would change the hash.
        if (c.addressLine) device_->files[AndroidUtils::NETWORK_ADDRESS_FILE] = *c.addressLine + "\nsecond";
        // The expected side goes through the same hash function, so this checks which source was
        // chosen. The digests themselves are pinned down by the MD5 test.
        EXPECT_EQ(AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(c.oldBehaviour), Md5(c.hashed))
            << c.deviceId.value_or("<failed>") << " old=" << c.oldBehaviour << " expected " << c.hashed;
    }
}

// With no platform installed both flags read false, so code can't take "not mobile" to mean
// desktop.
TEST(UwpUtils, StubIsNeitherAndTheFlagsComeFromThePlatform) {
    platform::StorePlatform::Set(nullptr);
    EXPECT_FALSE(UwpUtils::_pIsDeviceMobile());
    EXPECT_FALSE(UwpUtils::_pIsDeviceDesktop());
    auto fake = std::make_shared<platform::FakeStorePlatform>();
    fake->isDeviceDesktop = true;
    platform::StorePlatform::Set(fake);
    EXPECT_FALSE(UwpUtils::_pIsDeviceMobile());
    EXPECT_TRUE(UwpUtils::_pIsDeviceDesktop());
    // This test has no fixture to tidy up after it, and the fake would otherwise stay installed
    // for tests that run later in the process.
    platform::StorePlatform::Set(nullptr);
}

TEST(PurchaseCost, TextForms) {
    // Fills in every field whatever the type, so the texts below show that each type picks its
    // own: REAL_CURRENCY prints the purchase id and ignores the amount of 50.
    auto cost = [](EType type, int amount, std::string id, std::string placement) {
        PurchaseCost c;
        c._pType(type);
        c._pHardSoftCurrencyAmount(amount);
        c._pRealCurrencyPurchaseId(std::move(id));
        c._pRewardAdPlacementId(std::move(placement));
        return c;
    };
    EXPECT_EQ(PurchaseCost::NULL_.ToString(), "NULL");
    EXPECT_EQ(cost(EType::SOFT_CURRENCY, 12, "p", "r").ToString(), "SOFT:12");
    EXPECT_EQ(cost(EType::HARD_CURRENCY, 50, "p", "r").ToString(), "HARD:50");
    EXPECT_EQ(cost(EType::REAL_CURRENCY, 50, "com.x.gems", "r").ToString(), "REAL:com.x.gems");
    EXPECT_EQ(cost(EType::REWARD_VIDEO_AD, 50, "p", "rv_shop").ToString(), "RVAD:rv_shop");
    // The value 9 matches no handled type. The FAIL line is reached only if nothing is thrown, and
    // the number in the message comes from the cast value.
    try {
        (void)cost(static_cast<EType>(9), 0, "", "").ToString();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Unhandled type: 9");
    }
}

class PurchaseButtonTest : public velm::test::WorldFixture {
  protected:
    platform::Image& MakeImage() {
        return platform::SceneObject::Create("img").AddComponent<platform::Image>();
    }
};

TEST_F(PurchaseButtonTest, DressesImagesAndLabelForEachType) {
    platform::Image& first = MakeImage();
    platform::Image& second = MakeImage();
    platform::Text& label = platform::SceneObject::Create("label").AddComponent<platform::Text>();
    const Sprite gem("ui/gem.png");
    // The hard-currency array is one short: the second image gets no sprite and is hidden.
    std::map<EType, std::vector<Sprite>> sprites{{EType::SOFT_CURRENCY, {Sprite("ui/coin.png"), Sprite()}},
                                                 {EType::HARD_CURRENCY, {gem}}};
    PurchaseCost hard;
    hard._type = EType::HARD_CURRENCY;
    hard._hardSoftCurrencyAmount = 50;
    // A null image in the list is tolerated. Only one sprite is registered for this type, so the
    // second image goes without one whether or not the null takes up a position.
    PurchaseCost::SetupPurchaseButtonHelper({&first, nullptr, &second}, sprites, &label, hard, "Watch");
    EXPECT_EQ(label.text(), "50");
    EXPECT_EQ(first.sprite(), gem);
    EXPECT_TRUE(first.enabled());
    EXPECT_TRUE(second.sprite().IsNone());
    EXPECT_FALSE(second.enabled());

    PurchaseCost video;
    video._type = EType::REWARD_VIDEO_AD;
    PurchaseCost::SetupPurchaseButtonHelper({&first, &second}, sprites, &label, video, "Watch");
    EXPECT_EQ(label.text(), "Watch");
    // The video type has no entry in the map. The image that was just enabled with the gem is
    // switched off again, so a button can be reused for another cost.
    EXPECT_FALSE(first.enabled());  // nothing registered for the type

    PurchaseCost real;
    real._type = EType::REAL_CURRENCY;
    // An empty image list is accepted and the label is still set, here to a price instead of an
    // amount or the video text.
    PurchaseCost::SetupPurchaseButtonHelper({}, sprites, &label, real, "Watch");
    EXPECT_EQ(label.text(), "$2.99");
    // Checked before the next call, so it covers the hard-currency, video and real-currency setups
    // together.
    EXPECT_TRUE(log_.Errors().empty());

    // The NULL cost is reported through the log and not by an exception, and the price from the
    // previous setup doesn't stay on the label.
    PurchaseCost::SetupPurchaseButtonHelper({}, sprites, &label, PurchaseCost::NULL_, "Watch");
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{
                                 "[PurchaseCost] SetupPurchaseButtonHelper: Unexpected cost type: NULL"});
    EXPECT_EQ(label.text(), "");
}
