/*
 * Checks that Gizmos passes lines to its listeners with the current matrix and colour applied.
 * Those settings and the listeners are static, so the fixture resets them around each test and
 * records the lines it receives.
 */
#include "platform/scene/Gizmos.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/StaticReset.h"
#include "platform/math/Quaternion.h"

namespace velm::test {
namespace {

using platform::Color;
using platform::GizmoLine;
using platform::Gizmos;
using platform::Matrix4x4;
using platform::Vector3;

class GizmosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::StaticReset::ResetAll();
        // Must follow the reset, which would otherwise drop this subscription.
        Gizmos::OnLine().Add(record_);
    }
    void TearDown() override { platform::StaticReset::ResetAll(); }

    std::vector<GizmoLine> lines_;
    platform::Event<const GizmoLine&>::Handler record_{
        [this](const GizmoLine& line) { lines_.push_back(line); }};
};

TEST_F(GizmosTest, LinesAreHandedOnInWorldSpaceUnderTheMatrixWithTheColour) {
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
    Gizmos::matrix(Matrix4x4::TRS({10, 0, 0}, platform::Quaternion::Euler(0, 90, 0), {2, 2, 2}));
    Gizmos::color(Color::red);
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0].to, Vector3(1, 0, 0));
    EXPECT_EQ(lines_[0].color, Color::white);
    EXPECT_EQ(lines_[1].from, Vector3(10, 0, 0));
    // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0, 0,
    // -2), then (10, 0, -2).
    EXPECT_EQ(lines_[1].to, Vector3(10, 0, -2));  // +x turned a quarter about +y goes to -z
    EXPECT_EQ(lines_[1].color, Color::red);
}

TEST_F(GizmosTest, AResetRestoresTheMatrixAndColourAndDropsListeners) {
    Gizmos::matrix(Matrix4x4::Translate({1, 2, 3}));
    Gizmos::color(Color::red);
    platform::StaticReset::ResetAll();
    EXPECT_EQ(Gizmos::matrix(), Matrix4x4::identity);
    EXPECT_EQ(Gizmos::color(), Color::white);
    EXPECT_FALSE(Gizmos::OnLine().HasSubscribers());
    // Drawing with no listener is allowed, and the dropped recorder receives nothing.
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(lines_.empty());
}

}  // namespace
}  // namespace velm::test
