/*
 * Checks how a Slider turns the values set on it into its stored value, its change reports and the
 * rectangle of its fill. SetUp puts a 400 x 40 slider at (100, 100) and collects each reported
 * value in changes_.
 */
#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiFixture.h"

namespace velm::test {
namespace {

using platform::Rect;
using platform::Slider;

class SliderTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::Canvas& canvas = MakeCanvas();
        auto& body = MakeElement(canvas, "Slider", {{0, 0}, {0, 0}, {0, 0}, {400, 40}, {100, 100}});
        fill_ = &MakeElement(body, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        slider_ = &body.sceneObject().AddComponent<Slider>();
        slider_->fillRect(fill_);
        slider_->onValueChanged().AddListener([this](float v) { changes_.push_back(v); });
    }
    Slider* slider_ = nullptr;
    platform::RectTransform* fill_ = nullptr;
    std::vector<float> changes_;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedWhenTheyChange) {
    slider_->maxValue(5);
    slider_->wholeNumbers(true);
    struct Case {
        float set, shown;
    };
    // Six sets give five reports, since the second 1 changes nothing. 2.6 rounds up to 3, the tie
    // 2.5 goes to the even 2, and 9 and -1 are clamped to the ends of 0..5.
    const Case cases[] = {{1, 1}, {1, 1}, {2.6f, 3}, {2.5f, 2}, {9, 5}, {-1, 0}};
    for (const Case& c : cases)
        slider_->value(c.set);
    EXPECT_EQ((std::vector<float>{1, 3, 2, 5, 0}), changes_);
    EXPECT_EQ(0.0f, slider_->value());

    changes_.clear();
    slider_->SetValueWithoutNotify(4);
    EXPECT_TRUE(changes_.empty());
    EXPECT_FLOAT_EQ(0.8f, slider_->normalizedValue());
}

TEST_F(SliderTest, TheFillFollowsTheValue) {
    slider_->value(0.25f);
    ExpectRect(Rect(100, 100, 100, 40), fill_->screenRect());
    // The quarter fill keeps its width of 100 px and moves to the right end: 500 - 100 = 400.
    slider_->direction(Slider::Direction::RightToLeft);
    ExpectRect(Rect(400, 100, 100, 40), fill_->screenRect());
    slider_->value(1);
    ExpectRect(Rect(100, 100, 400, 40), fill_->screenRect());
}

// With both ends at 2 there is no range to divide by, so the normalized value is 0, and a NaN
// leaves the value at the minimum.
TEST_F(SliderTest, AnEmptyRangeOrNaNStaysAtTheMinimum) {
    slider_->minValue(2);
    slider_->maxValue(2);
    slider_->value(std::nanf(""));
    EXPECT_EQ(2.0f, slider_->value());
    EXPECT_EQ(0.0f, slider_->normalizedValue());
}

}  // namespace
}  // namespace velm::test
