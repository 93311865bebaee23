/*
 * Checks how an object tree is drawn and measured, using a small scene of pyramids: a root and a
 * child above it at twice the size. The fixture rebuilds that scene before each test, and the
 * tests then read the outcome from the graphics queue or from the returned bounds. Both results
 * are relative to the object passed in, so the root's own world offset of 5 along x must not
 * appear in any expected number.
 */
#include "framework/util/MeshExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/util/UtilErrors.h"
#include "platform/mesh/Graphics.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/Meshes.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::Vector3;

class MeshExtensions : public velm::test::WorldFixture {
  protected:
    // Root at (5, 0, 0) holding the pyramid, and a child one unit up holding it again at scale 2.
    void SetUp() override {
        WorldFixture::SetUp();
        root_ = &platform::SceneObject::Create("Root");
        root_->transform().position(Vector3(5, 0, 0));
        Give(*root_, platform::Color::red);
        child_ = &platform::SceneObject::Create("Child");
        child_->transform().SetParent(&root_->transform(), false);
        child_->transform().localPosition(Vector3(0, 1, 0));
        child_->transform().localScale(Vector3(2, 2, 2));
        child_->layer(4);
        Give(*child_, platform::Color::green);
    }
    static void Give(platform::SceneObject& o, const platform::Color& colour) {
        o.AddComponent<platform::MeshFilter>().sharedMesh(platform::Meshes::Load("Pyramid"));
        // A single colour goes to a mesh with two sub-meshes. The draw test expects the child's
        // sub-mesh 1 in that colour too.
        o.AddComponent<platform::MeshRenderer>().sharedMaterials({{colour}});
    }
    platform::SceneObject* root_ = nullptr;
    platform::SceneObject* child_ = nullptr;
};

TEST_F(MeshExtensions, DrawQueuesEverySubMeshRelativeToTheObjectLastFirst) {
    const auto at = platform::Matrix4x4::TRS(Vector3(0, 0, 10), platform::Quaternion::identity, Vector3::one);
    Extensions::Draw(root_, at);
    const auto& calls = platform::Graphics::Queued();
    // Two renderers with two sub-meshes each make four calls. The assertion ends the test on a
    // mismatch, because the fixed indexes below would otherwise read past a shorter queue.
    ASSERT_EQ(calls.size(), 4u);
    // The child's renderer first (found last), sub-mesh 1 before 0.
    std::vector<int> order;
    for (const auto& c : calls)
        order.push_back(c.submeshIndex);
    EXPECT_EQ(order, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(calls[0].material.color, platform::Color::green);
    EXPECT_EQ(calls[0].layer, 4);
    EXPECT_EQ(calls[2].layer, 0);
    // Relative to the root: the child's apex (0, 1, 0) lands at (0, 1 + 2, 10).
    EXPECT_EQ(calls[0].matrix.MultiplyPoint3x4(Vector3(0, 1, 0)), Vector3(0, 3, 10));
    EXPECT_EQ(calls[2].matrix.MultiplyPoint3x4(Vector3(0, 1, 0)), Vector3(0, 1, 10));

    // Drops the four earlier calls, whose layers 4 and 0 would fail the check that an explicit
    // layer 7 replaces each object's own.
    platform::Graphics::Reset();
    Extensions::Draw(root_, Vector3(1, 0, 0), platform::Quaternion::identity, Vector3::one, nullptr, 7);
    for (const auto& c : platform::Graphics::Queued())
        EXPECT_EQ(c.layer, 7);
    EXPECT_THROW(Extensions::Draw(nullptr, at), VelmEngine::NullReferenceError);
}

TEST_F(MeshExtensions, LocalMeshBoundsCoverTheOriginAndEveryMesh) {
    // Root's own pyramid spans y 0..1; the child's spans y 1..3 and x, z -1..1.
    const platform::Bounds bounds = Extensions::GetLocalMeshBounds(*root_);
    // The child's base reaches 0.5 from its centre, doubled by its scale to 1, so it sets the x
    // and z limits. In world space the same box would be centred on x = 5.
    EXPECT_EQ(bounds.min(), Vector3(-1, 0, -1));
    EXPECT_EQ(bounds.max(), Vector3(1, 3, 1));
    platform::SceneObject& bare = platform::SceneObject::Create("Bare");
    bare.transform().position(Vector3(9, 9, 9));
    EXPECT_EQ(Extensions::GetLocalMeshBounds(bare).size(), Vector3::zero);
}

}  // namespace
