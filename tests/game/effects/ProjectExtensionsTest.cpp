/*
 * Checks small value, list and rectangle helpers by calling them directly, and a circle-drawing
 * helper by the line segments it sends out. The direct tests need no scene. The circle tests run
 * on a world fixture whose handler appends each drawn line to `lines_`, so a drawing is judged by
 * its count and end points. That list keeps growing within a test, so it has to be cleared before
 * the next drawing is counted.
 */
#include "game/ProjectExtensions.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "platform/scene/Gizmos.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Vector2;
using platform::Vector3;

TEST(ProjectExtensionsTest, ValueHelpersReturnModifiedCopies) {
    EXPECT_EQ(ProjectExtensions::SetAlpha({0.1f, 0.2f, 0.3f, 1}, 0.5f),
              platform::Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(ProjectExtensions::SetY({1, 2, 3}, 9), Vector3(1, 9, 3));
    // The second argument is a lower bound only: -4 is raised to -1, while 4 in the next check
    // stays as it is.
    EXPECT_EQ(ProjectExtensions::ClampY({1, -4, 3}, -1), Vector3(1, -1, 3));
    EXPECT_EQ(ProjectExtensions::ClampY({1, 4, 3}, -1), Vector3(1, 4, 3));
    // The flat y becomes z and the new y is 0. The way back drops y, so a height such as the 2 in
    // the next check is lost.
    EXPECT_EQ(ProjectExtensions::XYtoXZ({1, 2}), Vector3(1, 0, 2));
    EXPECT_EQ(ProjectExtensions::XZtoXY({1, 2, 3}), Vector2(1, 3));
}

TEST(ProjectExtensionsTest, SetCountTrimsFromTheEndOrAppendsEmptyItems) {
    std::vector<std::string> list{"a", "b", "c"};
    // Comparing addresses shows that the call returns the very list it was given, changed in
    // place, and not a copy.
    EXPECT_EQ(&ProjectExtensions::SetCount(list, 1), &list);
    EXPECT_EQ(list, std::vector<std::string>{"a"});
    ProjectExtensions::SetCount(list, 3);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", ""}));
    // A negative count acts like 0 and empties the list.
    ProjectExtensions::SetCount(list, -2);
    EXPECT_TRUE(list.empty());
}

TEST(ProjectExtensionsTest, GetRandomTakesAnyItemAndRemovesOnlyWhenAsked) {
    std::vector<int> empty;
    // An empty list gives no value, even when removal is asked for.
    EXPECT_EQ(ProjectExtensions::GetRandom(empty, true), std::nullopt);
    EXPECT_TRUE(empty.empty());

    // The fixed seed makes the draws repeatable, so the check that 200 draws hit all three items
    // cannot pass on one run and fail on the next.
    platform::Random::InitState(3);
    std::vector<int> list{10, 20, 30};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const std::optional<int> item = ProjectExtensions::GetRandom(list, false);
        ASSERT_TRUE(item.has_value());
        seen.insert(*item);
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));  // the last item too, and nothing beyond
    EXPECT_EQ(list.size(), 3u);

    // The loop ends only because a drawing call with `true` takes its item out. The multiset would
    // show an item drawn twice, which a plain set would hide.
    std::multiset<int> drawn;
    while (!list.empty())
        drawn.insert(*ProjectExtensions::GetRandom(list, true));
    EXPECT_EQ(drawn, (std::multiset<int>{10, 20, 30}));
}

TEST(ProjectExtensionsTest, ContainsExcludesThePaddedEdges) {
    const platform::Rect rect(0, 0, 10, 5);
    struct Case {
        Vector2 point;
        float padding;
        bool inside;
    };
    // Padding moves all four edges outwards, and a point on a moved edge is outside. With padding
    // 1 the x range is -1 to 11, so -0.5 is in and -1 is out. With padding -3 the y range would
    // run from 3 to 2, so nothing fits, not even a point near the middle.
    const Case cases[] = {{{5, 2}, 0, true},   {{0, 2}, 0, false},    {{10, 2}, 0, false},
                          {{5, 5}, 0, false},  {{-0.5f, 2}, 1, true}, {{5, 5.5f}, 1, true},
                          {{-1, 2}, 1, false}, {{5, 2}, -3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " padding " << c.padding);
        EXPECT_EQ(ProjectExtensions::Contains(rect, c.point, c.padding), c.inside);
    }
}

class CircleGizmoTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        platform::Gizmos::OnLine().Add(record_);
    }
    std::vector<platform::GizmoLine> lines_;
    // Declared after `lines_`, so it is destroyed first and the list it writes to outlives it.
    platform::Event<const platform::GizmoLine&>::Handler record_{
        [this](const platform::GizmoLine& line) { lines_.push_back(line); }};
};

TEST_F(CircleGizmoTest, DrawsSegmentsAroundThePositionFacingTheNormalAndRestoresTheMatrix) {
    // A matrix other than the identity makes the restoring visible. Its 50 must not show up in the
    // recorded points either.
    const platform::Matrix4x4 before = platform::Matrix4x4::Translate({0, 50, 0});
    platform::Gizmos::matrix(before);
    ProjectExtensions::DrawCircleGizmo(Vector3(1, 0, 0), Vector3::up, 2, 4, 0, 360);
    EXPECT_EQ(platform::Gizmos::matrix(), before);
    ASSERT_EQ(lines_.size(), 4u);
    // Facing up, the circle lies flat; angle 0 is the top of the local circle.
    EXPECT_EQ(lines_[0].from, Vector3(1, 0, -2));
    // Four segments over 360 degrees are 90 degrees each, so the first one runs from (1, 0, -2) to
    // the centre plus the radius along x: 1 + 2 = 3.
    EXPECT_EQ(lines_[0].to, Vector3(3, 0, 0));
    for (const auto& line : lines_) {
        EXPECT_NEAR(Vector3::Distance(line.from, {1, 0, 0}), 2, 1e-5f);
        EXPECT_NEAR(line.to.y, 0, 1e-5f);
    }
    // The last segment ends exactly where the first began, so the circle has no gap.
    EXPECT_EQ(lines_[3].to, lines_[0].from);
}

TEST_F(CircleGizmoTest, ArcsComponentsAndBadSegmentCounts) {
    // The segment count is for a full turn: 4 means steps of 90 degrees, so an arc of 180 gets two
    // lines.
    ProjectExtensions::DrawCircleGizmo(Vector3::zero, Vector3::forward, 1, 4, 0, 180);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[1].to, Vector3(0, -1, 0));  // facing +z: the circle stands in x and y
    lines_.clear();

    // The cast picks the overload that takes a component. Null draws nothing, and the log check at
    // the end shows that it reports nothing either.
    ProjectExtensions::DrawCircleGizmo(static_cast<const platform::Component*>(nullptr), 1, 8, 0, 360);
    EXPECT_TRUE(lines_.empty());
    platform::SceneObject& object = platform::SceneObject::Create("Area");
    object.transform().position({0, 3, 0});
    // The transform itself serves as the component; its position (0, 3, 0) becomes the centre.
    platform::Component& component = object.transform();
    ProjectExtensions::DrawCircleGizmo(&component, 1, 4, 0, 360);
    ASSERT_EQ(lines_.size(), 4u);
    EXPECT_EQ(lines_[0].from, Vector3(0, 3, -1));
    lines_.clear();

    ProjectExtensions::DrawCircleGizmo(Vector3::zero, Vector3::up, 1, 0, 0, 360);
    ProjectExtensions::DrawCircleGizmo(Vector3::zero, Vector3::up, 1, -3, 0, 360);
    // Near 1e30 adding 90 degrees to a float changes nothing, so stepping would never reach the
    // end angle. The call has to return without drawing, and it logs no error.
    ProjectExtensions::DrawCircleGizmo(Vector3::zero, Vector3::up, 1, 4, 1e30f,
                                       2e30f);  // steps lost in rounding
    EXPECT_TRUE(lines_.empty());
    EXPECT_EQ(log_.Errors(), (std::vector<std::string>{
                                 "[ProjectExtensions] A circle needs at least one segment, not 0",
                                 "[ProjectExtensions] A circle needs at least one segment, not -3",
                             }));
}

}  // namespace
}  // namespace velm::test
