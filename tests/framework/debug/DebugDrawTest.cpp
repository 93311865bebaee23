// Wire shapes as segments through the chosen line function, filled shapes as immediate batches,
// and floating texts that last one frame.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/debug/DebugDraw.h"
#include "framework/debug/DebugFloatingText.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "platform/scene/DebugLines.h"
#include "platform/scene/Gizmos.h"
#include "platform/scene/ImmediateDraw.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::Color;
using platform::ImmediateBatch;
using platform::ImmediateDraw;
using platform::ImmediateMode;
using platform::Vector3;

// Draws shapes and checks what arrives at the three outputs: the debug line list, the gizmo line
// event and the immediate batches. Wire shapes go to the debug lines unless an override sends the
// next top-level call elsewhere; filled shapes make one batch for the faces and one for the edges.
// Debug lines and batches pile up within a frame, so tests clear them or run a frame between
// cases, whereas gizmoLines_ is not emptied and its counts add up through a test. Floating texts
// are looked up as objects in the world.
class DebugDrawTest : public velm::test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Frames(1);  // a frame in progress, as when game code draws
        // Kept in a member because the same delegate is needed again to unsubscribe.
        gizmoHandler_ = platform::Delegate<void(const platform::GizmoLine&)>(
            [this](const platform::GizmoLine& line) { gizmoLines_.push_back(line); });
        platform::Gizmos::OnLine() += gizmoHandler_;
    }
    void TearDown() override {
        // The handler captures the fixture, so it has to be detached before the fixture goes away.
        platform::Gizmos::OnLine() -= gizmoHandler_;
        WorldFixture::TearDown();
    }
    static std::size_t DebugLineCount() { return platform::DebugLines::Visible().size(); }
    static const std::vector<ImmediateBatch>& Batches() { return ImmediateDraw::Batches(); }

    std::vector<platform::GizmoLine> gizmoLines_;
    platform::Delegate<void(const platform::GizmoLine&)> gizmoHandler_;
};

// Compares with a tolerance, since points computed through sine and cosine are rarely exact; what
// names the point in the failure message.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST_F(DebugDrawTest, WireShapesDrawTheirSegmentCounts) {
    // Worked counts: radius 1 at arc 1 gives ceil(6.28) = 7, radius 2 gives ceil(12.57) = 13, and
    // arc 100 gives 1, raised to 4. Arcs of zero, below zero or NaN also end at 4, and a tiny arc
    // stops at MAX_SEGMENTS. The cylinder's 21 is three times its circle's 7. A plane of size 3 at
    // step 0.5 has 7 lines each way, 14 in all; a zero normal, one along the forward hint, a step
    // not above zero or a negative size draws nothing.
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::size_t segments;
    } cases[] = {
        // n = max(ceil(2 pi r / arc), 4)
        {"circle r1 arc1", [] { DebugDraw::DrawCircle(Vector3::zero, 1, 1, Color::white); }, 7},
        {"circle r1 arc100", [] { DebugDraw::DrawCircle(Vector3::zero, 1, 100, Color::white); }, 4},
        {"circle arc 0", [] { DebugDraw::DrawCircle(Vector3::zero, 1, 0, Color::white); }, 4},
        {"circle arc -2", [] { DebugDraw::DrawCircle(Vector3::zero, 1, -2, Color::white); }, 4},
        {"circle arc NaN", [] { DebugDraw::DrawCircle(Vector3::zero, 1, NAN, Color::white); }, 4},
        {"circle arc tiny", [] { DebugDraw::DrawCircle(Vector3::zero, 1, 1e-9f, Color::white); },
         DebugDraw::MAX_SEGMENTS},
        {"circle XZ r2 arc1", [] { DebugDraw::DrawCircleXZ(Vector3::zero, 2, 1, Color::white); }, 13},
        {"cylinder r1 arc1", [] { DebugDraw::DrawCylinder(Vector3::zero, 1, 2, 1, Color::white); }, 21},
        {"rectangle", [] { DebugDraw::DrawRectangleXZ(Vector3::zero, 2, 1, Color::white); }, 4},
        {"box", [] { DebugDraw::DrawBox(Vector3::zero, Vector3::one, Color::white); }, 12},
        {"star", [] { DebugDraw::DrawStar(Vector3::zero, 0.5f, 2, Color::white); }, 24},
        {"transform",
         [] { DebugDraw::DrawTransform(Vector3::zero, platform::Quaternion::identity, Vector3::one); }, 3},
        // start = -trunc(1.5) = -1, end = 2: lines at -1, 0, 1, 2 both ways
        {"plane size 3", [] { DebugDraw::DrawPlane(Vector3::zero, Vector3::up, 3, Color::white); }, 8},
        {"plane size 3 res 0.5",
         [] { DebugDraw::DrawPlane(Vector3::zero, Vector3::up, 3, Color::white, {}, 0.5f); }, 14},
        {"plane normal along hint",
         [] { DebugDraw::DrawPlane(Vector3::zero, Vector3::forward, 3, Color::white); }, 0},
        {"plane zero normal", [] { DebugDraw::DrawPlane(Vector3::zero, Vector3::zero, 3, Color::white); }, 0},
        {"plane res 0", [] { DebugDraw::DrawPlane(Vector3::zero, Vector3::up, 3, Color::white, {}, 0); }, 0},
        {"plane res -1", [] { DebugDraw::DrawPlane(Vector3::zero, Vector3::up, 3, Color::white, {}, -1); },
         0},
        {"plane negative size", [] { DebugDraw::DrawPlane(Vector3::zero, Vector3::up, -3, Color::white); },
         0},
    };
    for (const Case& c : cases) {
        // Lines of the previous case are still visible in this frame and would be counted too.
        platform::DebugLines::Clear();
        c.draw();
        EXPECT_EQ(DebugLineCount(), c.segments) << c.name;
    }
}

TEST_F(DebugDrawTest, CirclesCloseAndGridsSitOnMultiplesOfTheStep) {
    // The first point lies at the angle 0, so centre (1, 2, 3) with radius 2 starts at x = 3, and
    // the last segment must end there again.
    DebugDraw::DrawCircle(Vector3(1, 2, 3), 2, 1, Color::red);
    const auto& circle = platform::DebugLines::Visible();
    ExpectNear(circle.front().from, Vector3(3, 2, 3), "circle start");
    ExpectNear(circle.back().to, Vector3(3, 2, 3), "circle end");
    EXPECT_EQ(circle.front().color, Color::red);

    platform::DebugLines::Clear();
    // The plane x . (0,1,0) = 2 through the point above (5, 7, 0): centre (5, 2, 0).
    DebugDraw::DrawPlane4(Vector3(5, 7, 0), platform::Vector4(0, 1, 0, -2), 3, Color::white);
    const auto& grid = platform::DebugLines::Visible();
    // Stops here on a wrong count, because the loop below indexes the first four lines.
    ASSERT_EQ(grid.size(), 8u);
    // u = up x forward = +x, v = u x up = +z.
    for (int k = 0; k < 4; ++k) {
        // The first four lines run along z from -1 to 2, at x = 4, 5, 6 and 7. Their height is 2
        // because the point at y = 7 is 7 - 2 = 5 above the plane and is moved down by that much.
        ExpectNear(grid[static_cast<std::size_t>(k)].from, Vector3(5.0f - 1 + static_cast<float>(k), 2, -1),
                   "u line");
        ExpectNear(grid[static_cast<std::size_t>(k)].to, Vector3(5.0f - 1 + static_cast<float>(k), 2, 2),
                   "u line");
    }
}

TEST_F(DebugDrawTest, AnOverrideCoversOneTopLevelCallAndWarnsWhenSetTwice) {
    DebugDraw::_setOverrideDrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    DebugDraw::DrawLineFunc(DebugDraw::EDrawLineFunc::Debug);  // refused: the first is kept
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"Override draw-line function already set"});
    // This call uses up the override: all 12 edges reach the gizmo handler and none the debug
    // lines.
    DebugDraw::DrawBox(Vector3::zero, Vector3::one, Color::green);
    EXPECT_EQ(gizmoLines_.size(), 12u);
    EXPECT_EQ(gizmoLines_.front().color, Color::green);
    EXPECT_EQ(DebugLineCount(), 0u);
    // The override is spent, so the line goes to the default output again and the gizmo count
    // stays at 12.
    DebugDraw::DrawLine(Vector3::zero, Vector3::one, Color::white);
    EXPECT_EQ(DebugLineCount(), 1u);
    EXPECT_EQ(gizmoLines_.size(), 12u);

    // Nested calls (the plane projection calls the plane grid) keep it to the end.
    DebugDraw::_setOverrideDrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    DebugDraw::DrawPlane(Vector3::zero, Vector3::up, 0.0f, 3, Color::white);
    // 12 lines from the box plus the 8 of a size 3 grid.
    EXPECT_EQ(gizmoLines_.size(), 20u);
    DebugDraw::_setOverrideDrawLineFunc(DebugDraw::EDrawLineFunc::Gizmos);
    DebugDraw::_setOverrideDrawLineFunc(DebugDraw::EDrawLineFunc::Null);  // clears
    // With the override cleared the default function is back.
    EXPECT_EQ(DebugDraw::_drawLineFunc(), &DebugDraw::DrawLine_Debug);
    // Still only the first warning: the plane call had used up its override before the next one
    // was set, and clearing with Null does not count as setting twice.
    EXPECT_EQ(log_.Warnings().size(), 1u);
}

TEST_F(DebugDrawTest, DebugLinesLastOneFrameOrTheirTime) {
    platform::DebugLines::Draw(Vector3::zero, Vector3::one, Color::white);
    platform::DebugLines::Draw(Vector3::zero, Vector3::up, Color::white, 0.5f);
    EXPECT_EQ(DebugLineCount(), 2u);
    // The line without a duration goes with this frame, while the one given 0.5 s has time left
    // after 0.25 s.
    Frames(1, 0.25);
    EXPECT_EQ(DebugLineCount(), 1u);
    // With these two frames 0.75 s have been run in all, past the half second of the second line.
    Frames(2, 0.25);  // the frames' unscaled time is taken at their start
    EXPECT_EQ(DebugLineCount(), 0u);
}

TEST_F(DebugDrawTest, ImmediateShapesDrawEachPartInItsOwnColour) {
    // An alpha of 0 switches a part off: clear as face or edge colour leaves out that batch.
    const Color face(1, 0, 0, 0.5f), edge(0, 1, 0, 1), clear(1, 1, 1, 0);
    DebugDraw::DrawTriImmediate(Vector3::zero, Vector3::right, Vector3::up, face, edge);
    // The face batch comes first and the edge batch second; later checks rely on this order.
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[0].mode, ImmediateMode::Triangles);
    EXPECT_EQ(Batches()[0].color, face);
    EXPECT_EQ(Batches()[0].shader, "DebugDrawShader");
    EXPECT_EQ(Batches()[0].vertices, (std::vector<Vector3>{Vector3::zero, Vector3::right, Vector3::up}));
    EXPECT_EQ(Batches()[1].mode, ImmediateMode::Lines);
    EXPECT_EQ(Batches()[1].color, edge);
    // Lines are stored as pairs of end points, so three edges take six vertices, with each corner
    // appearing twice.
    EXPECT_EQ(Batches()[1].vertices, (std::vector<Vector3>{Vector3::zero, Vector3::right, Vector3::right,
                                                           Vector3::up, Vector3::up, Vector3::zero}));

    // A new frame empties the batches, so the next count starts from zero.
    Frames(1);
    // Applied to each corner before it is stored, which moves the first one from z = 0 to z = 5.
    auto shift = [](const Vector3& p) { return p + Vector3(0, 0, 5); };
    DebugDraw::DrawQuadImmediate(Vector3::zero, Vector3::right, Vector3::one, Vector3::up, clear, edge,
                                 shift);
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0].mode, ImmediateMode::Lines);
    // Four edges of two points each.
    EXPECT_EQ(Batches()[0].vertices.size(), 8u);
    EXPECT_EQ(Batches()[0].vertices[0], Vector3(0, 0, 5));
    DebugDraw::DrawTriImmediate(Vector3::zero, Vector3::right, Vector3::up, clear, clear);
    // With both colours clear nothing is added, so the count is still that of the quad.
    EXPECT_EQ(Batches().size(), 1u);
    // Drawing must leave the shared matrix at identity, or later immediate shapes would be
    // displaced.
    EXPECT_EQ(ImmediateDraw::matrix(), platform::Matrix4x4::identity);
}

TEST_F(DebugDrawTest, WithoutTheShaderImmediateShapesDrawNothing) {
    // The shapes look the shader up by this name; when it is not there they return without a batch
    // and without a log message.
    ImmediateDraw::RemoveShader("DebugDrawShader");
    DebugDraw::DrawTriImmediate(Vector3::zero, Vector3::right, Vector3::up, Color::red, Color::green);
    DebugDraw::DrawCircleSectorImmediate(Vector3::zero, platform::Quaternion::identity, 1, 2, 0, 1, 0.1f,
                                         Color::red, Color::green);
    EXPECT_TRUE(Batches().empty());
    EXPECT_TRUE(log_.messages().empty());
}

TEST_F(DebugDrawTest, ASectorWithoutInnerRadiusFansFromItsStartAngle) {
    // Quarter ring of outer radius 2 at edge length 1: no = ceil(pi/2 * 2) + 1 = 5, ni = 1.
    const float quarter = 1.5707964f;
    // The inner radius is 0 and the angles run from pi / 2 to pi, around the centre (0, 0, 1).
    DebugDraw::DrawCircleSectorImmediate(Vector3(0, 0, 1), platform::Quaternion::identity, 0, 2, quarter,
                                         2 * quarter, 1, Color::red, Color::green);
    ASSERT_EQ(Batches().size(), 2u);
    const auto& fill = Batches()[0].vertices;
    // 5 outer vertices make 4 segments. The inner vertex is the second of each triangle, hence the
    // index t * 3 + 1 below.
    ASSERT_EQ(fill.size(), 4u * 3u);  // one triangle per outer segment, all on the single inner vertex
    for (std::size_t t = 0; t < 4; ++t)
        ExpectNear(fill[t * 3 + 1], Vector3(0, 0, 1), "inner vertex");
    // At pi / 2 with radius 2 the point is (0, 2), at pi it is (-2, 0); the centre adds z = 1.
    ExpectNear(fill[0], Vector3(0, 2, 1), "first outer vertex at the start angle");
    ExpectNear(fill[11], Vector3(-2, 0, 1), "last outer vertex at the end angle");
    // Edges: no inner pairs, 4 outer pairs, the two closing edges.
    EXPECT_EQ(Batches()[1].vertices.size(), (4u + 2u) * 2u);
    // With a single inner vertex ni - 1 is 0, and an angle step divided by it would spread NaN
    // into the vertices.
    for (const ImmediateBatch& batch : Batches())
        for (const Vector3& v : batch.vertices)
            EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y)) << "NaN vertex";
}

TEST_F(DebugDrawTest, ASectorTooFineForTheBufferIsReducedToFit) {
    struct Case {
        const char* name;
        float maxEdge;
    } cases[] = {{"fine", 0.01f}, {"zero edge", 0.0f}, {"negative edge", -1.0f}};
    for (const Case& c : cases) {
        // Starts each case with no batches, so index 1 below is this case's edge batch.
        Frames(1);
        // At edge length 0.01 the outer arc alone would want 3 * 2 / 0.01 = 600 segments; zero and
        // negative lengths give no usable count at all.
        DebugDraw::DrawCircleSectorImmediate(Vector3::zero, platform::Quaternion::identity, 1, 2, 0, 3,
                                             c.maxEdge, Color::red, Color::green);
        ASSERT_EQ(Batches().size(), 2u) << c.name;
        // Edge batch: (ni - 1) + (no - 1) + 2 pairs, so ni + no = pairs.
        const std::size_t vertices = Batches()[1].vertices.size() / 2;
        // The upper bound is the buffer limit; the lower one makes sure the reduction keeps nearly
        // all of the available detail instead of falling back to a coarse shape.
        EXPECT_LE(vertices, 64u) << c.name;
        EXPECT_GE(vertices, 60u) << c.name;
    }
    // The reduction happens silently.
    EXPECT_TRUE(log_.Warnings().empty());
}

TEST_F(DebugDrawTest, AFloatingTextShowsForOneFrame) {
    platform::RecordingGuiBackend gui;
    auto& cameraObject = platform::SceneObject::Create("Camera");
    cameraObject.transform().position(Vector3(0, 0, -10));
    // The second vector is an offset added to the first, so the text ends up at (0, 1, 0).
    DebugFloatingText::Draw(Vector3::zero, Vector3(0, 1, 0), "12 hp", Color::yellow,
                            &cameraObject.transform());
    DebugFloatingTextPool* pool = DebugFloatingTextPool::_pInstance();
    ASSERT_NE(pool, nullptr);
    const auto shown = platform::World::Get().FindObjectsOfType<DebugFloatingText>();
    // Exactly one text must be found before its fields are read through shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->_uiText->text(), "12 hp");
    EXPECT_EQ(shown[0]->_uiText->color(), Color::yellow);
    EXPECT_EQ(shown[0]->transform().position(), Vector3(0, 1, 0));
    Frames(1);
    // Nothing removes the text explicitly; running a frame is enough.
    EXPECT_TRUE(platform::World::Get().FindObjectsOfType<DebugFloatingText>().empty());
}

}  // namespace
