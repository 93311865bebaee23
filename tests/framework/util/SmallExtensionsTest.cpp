// Enumeration parsing, text helpers, unit factors and delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/util/EnumUtils.h"
#include "framework/util/InvokeExtensions.h"
#include "framework/util/TargetPlatform.h"
#include "framework/util/TextExtensions.h"
#include "framework/util/UnitConversion.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "tests/support/WorldFixture.h"

namespace {

using VelmEngine::ETargetPlatform;

// ToEnum takes a name or a whole number. Spaces around the name are ignored, but letter case
// counts, and "2x" is refused because digits with trailing text are not a number.
TEST(EnumUtils, ParsesNamesAndNumbersAndRefusesTheRest) {
    struct Case {
        std::string input;
        bool ok;
        ETargetPlatform value;
    };
    for (const Case& c :
         {Case{"WEBGL", true, ETargetPlatform::WEBGL}, Case{" IOS ", true, ETargetPlatform::IOS},
          Case{"NULL", true, ETargetPlatform::NULL_}, Case{"2", true, ETargetPlatform::ANDROID},
          Case{"webgl", false, ETargetPlatform::SWITCH}, Case{"", false, ETargetPlatform::SWITCH},
          Case{"2x", false, ETargetPlatform::SWITCH}}) {
        // The preset value shows that a refused input leaves the output untouched: the failing
        // cases expect SWITCH, the value set here.
        ETargetPlatform parsed = ETargetPlatform::SWITCH;
        EXPECT_EQ(EnumUtils::ToEnum(c.input, parsed), c.ok) << c.input;
        EXPECT_EQ(parsed, c.value) << c.input;
    }
    EXPECT_TRUE(EnumUtils::EnumHasValue<ETargetPlatform>("TVOS"));
    // Unlike ToEnum, the text form of EnumHasValue knows names only, so a numeric string is
    // refused.
    EXPECT_FALSE(EnumUtils::EnumHasValue<ETargetPlatform>("3"));
    EXPECT_TRUE(EnumUtils::EnumHasValue<ETargetPlatform>(ETargetPlatform::WSA));
    EXPECT_EQ(VelmEngine::TargetPlatform::CURRENT, ETargetPlatform::ANDROID);
}

TEST(TextExtensions, RgbHashTruncatesAndClamps) {
    struct Case {
        platform::Color color;
        const char* hash;
    };
    // Each channel is scaled by 255 and cut, not rounded: 0.5 gives 127.5, hence 7F, and 0.1 gives
    // 25.5, hence 19. Values outside 0 to 1 are clamped first, and alpha does not appear in the
    // hash.
    for (const Case& c : {Case{{1.0f, 0.5f, 0.0f, 0.3f}, "#FF7F00"}, Case{{0.0f, 0.0f, 0.0f}, "#000000"},
                          Case{{2.0f, -1.0f, 1.0f}, "#FF00FF"}, Case{{0.999f, 0.004f, 0.1f}, "#FE0119"}}) {
        EXPECT_EQ(Extensions::ToRGBHash(c.color), c.hash);
    }
}

TEST(TextExtensions, XmlIsEscapedOutsideTheEditor) {
    platform::Application::Reset();
    EXPECT_EQ(Extensions::PrintFormatXML("<a>b</a>"), "&lt;a&gt;b&lt;/a&gt;");
    platform::Application::isEditor(true);
    EXPECT_EQ(Extensions::PrintFormatXML("<a>b</a>"), "<a>b</a>");
    // The editor flag is static state, so it is put back for the tests that run afterwards.
    platform::Application::Reset();
}

TEST(UnitConversion, FactorsComeFromTheBaseUnits) {
    EXPECT_FLOAT_EQ(UnitConversion::MilesToMetres, 1609.344f);
    EXPECT_FLOAT_EQ(UnitConversion::MetresToMiles, 0.000621371204f);
    EXPECT_FLOAT_EQ(UnitConversion::RadToDeg, 57.29578f);
    EXPECT_FLOAT_EQ(UnitConversion::DegToRad, 0.0174532924f);
}

// Records each call as letter and frame number, so that one comparison checks both the order and
// the timing of the calls.
class Caller : public platform::Component {
  public:
    std::vector<std::string> calls;
    void A() { calls.push_back("A@" + std::to_string(platform::Time::frameCount())); }
    void B() { calls.push_back("B@" + std::to_string(platform::Time::frameCount())); }
};

class InvokeExtensions : public velm::test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        caller_ = &platform::SceneObject::Create("caller").AddComponent<Caller>();
        a_ = Extensions::DInvokedFunction::Bind(caller_, &Caller::A);
        b_ = Extensions::DInvokedFunction::Bind(caller_, &Caller::B);
    }
    Caller* caller_ = nullptr;
    Extensions::DInvokedFunction a_, b_;
};

TEST_F(InvokeExtensions, AfterFramesWithZeroCallsWithinTheCallingFrame) {
    Extensions::Invoke_AfterFrames(*caller_, a_, 0);
    // No frame has run yet, so a delay of zero must have called A inside Invoke_AfterFrames
    // itself.
    EXPECT_EQ(caller_->calls, (std::vector<std::string>{"A@0"}));
    Extensions::Invoke_AfterFrames(*caller_, b_, 2);
    // One frame more than the delay, so that a second call of B would show up.
    Frames(3);
    EXPECT_EQ(caller_->calls, (std::vector<std::string>{"A@0", "B@2"}));
}

TEST_F(InvokeExtensions, GameTimeCallsCancelByMethod) {
    Extensions::Invoke(*caller_, a_, 0.05f);
    Extensions::InvokeRepeating(*caller_, b_, 0.1f);
    // A is due at 0.05 s; frame 3 is the first to reach it, at 0.06 s.
    Frames(4, 0.02);  // 0.08 s: A has run once
    EXPECT_EQ(caller_->calls, (std::vector<std::string>{"A@3"}));
    Frames(15, 0.02);  // to 0.38 s: B at 0.1, 0.2, 0.3
    // One call of A plus three of B. The first repeat comes after a full interval, not at once.
    EXPECT_EQ(caller_->calls.size(), 4u);
    // A freshly bound delegate cancels the calls made through b_, so the match is by object and
    // method, not by delegate instance.
    Extensions::CancelInvoke(*caller_, Extensions::DInvokedFunction::Bind(caller_, &Caller::B));
    Frames(20, 0.02);
    EXPECT_EQ(caller_->calls.size(), 4u);
}

TEST_F(InvokeExtensions, TimeScaleIndependentWaitsForRealTime) {
    // With game time stopped, only real time can bring the call due: 5 frames make 0.08 s, 7 make
    // 0.112 s.
    platform::Time::timeScale(0.0f);
    Extensions::Invoke_TimeScaleIndependent(*caller_, a_, 0.1f);
    Frames(5, 0.016);
    EXPECT_TRUE(caller_->calls.empty());
    Frames(2, 0.016);
    EXPECT_EQ(caller_->calls.size(), 1u);
}

}  // namespace
