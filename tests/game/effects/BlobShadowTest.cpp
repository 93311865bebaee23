// The blob shadow: a flat disc on the ground below its object's point, shrinking and fading as
// the point rises.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/BlobShadow.h"
#include "platform/math/Quaternion.h"
#include "platform/render/ShapeRenderer.h"
#include "tests/game/effects/EffectsFixture.h"

namespace velm::test {
namespace {

using platform::Quaternion;
using platform::SceneObject;
using platform::ShapeRenderer;
using platform::Vector3;

class BlobShadowTest : public EffectsFixture {
  protected:
    // A chunk-like object whose disc has two rings (alphas 0.2 and 0.4) on a disc object scaled 2.
    BlobShadow& Chunk(float fadeHeight = 4.0f) {
        return Make<BlobShadow>("Chunk", [&](BlobShadow& shadow) {
            SceneObject& disc = SceneObject::Create("Shadow");
            disc.transform().SetParent(&shadow.transform(), false);
            disc.transform().localScale({2, 2, 2});
            disc.AddComponent<ShapeRenderer>().color = {0, 0, 0, 0.2f};
            disc.AddComponent<ShapeRenderer>().color = {0, 0, 0, 0.4f};
            shadow._shadow = platform::Ref<SceneObject>(&disc);
            shadow._center = {0, 0, 1};
            shadow._groundHeight = 0.5f;
            shadow._lift = 0.02f;
            shadow._fadeHeight = fadeHeight;
            shadow._smallestScale = 0.5f;
        });
    }
    static SceneObject& Disc(BlobShadow& shadow) { return *shadow._shadow.get(); }
    static std::vector<float> Alphas(BlobShadow& shadow) {
        std::vector<float> alphas;
        for (ShapeRenderer* ring : Disc(shadow).GetComponents<ShapeRenderer>())
            alphas.push_back(ring->color.a);
        return alphas;
    }
};

TEST_F(BlobShadowTest, LiesFlatOnTheGroundBelowItsPointHoweverTheObjectTurns) {
    BlobShadow& chunk = Chunk();
    // Turned 90 degrees about x, the local point (0, 0, 1) lies one unit below the pivot: at the
    // ground's height when the pivot stands 1.5 up.
    chunk.transform().position({3, 1.5f, -2});
    chunk.transform().rotation(Quaternion::Euler(90, 0, 0));
    Frames(1);
    const platform::Transform& disc = Disc(chunk).transform();
    EXPECT_EQ(disc.position(), Vector3(3, 0.52f, -2));
    EXPECT_EQ(disc.rotation(), Quaternion::identity);
    EXPECT_EQ(disc.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(Alphas(chunk), (std::vector<float>{0.2f, 0.4f}));

    // It follows the object in the same frame's late update.
    chunk.transform().position({-1, 1.5f, 4});
    Frames(1);
    EXPECT_EQ(disc.position(), Vector3(-1, 0.52f, 4));
}

TEST_F(BlobShadowTest, ShrinksAndFadesWithThePointsHeightAboveTheGround) {
    struct Case {
        float pointY;  // the point's height; the ground is at 0.5 and the shadow gone 4 above it
        float scale;   // 0.5 + 0.5 * share, the share being 1 - height / 4, within 0..1
        float share;
    };
    for (const Case& c : std::vector<Case>{{0.5f, 2.0f, 1.0f},
                                           {2.5f, 1.5f, 0.5f},    // height 2: half way
                                           {3.5f, 1.25f, 0.25f},  // height 3
                                           {4.5f, 1.0f, 0.0f},    // at the fade height
                                           {9.0f, 1.0f, 0.0f},    // beyond it
                                           {-1.0f, 2.0f, 1.0f}})  // sunk into the ground
    {
        SCOPED_TRACE(c.pointY);
        BlobShadow& chunk = Chunk();
        chunk.transform().position({0, c.pointY, -1});  // the point is one unit ahead (+z)
        Frames(1);
        const platform::Transform& disc = Disc(chunk).transform();
        EXPECT_EQ(disc.position(), Vector3(0, 0.52f, 0));
        EXPECT_NEAR(disc.localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(disc.localScale().z, c.scale, 1e-5f);
        const std::vector<float> alphas = Alphas(chunk);
        ASSERT_EQ(alphas.size(), 2u);
        EXPECT_NEAR(alphas[0], 0.2f * c.share, 1e-6f);
        EXPECT_NEAR(alphas[1], 0.4f * c.share, 1e-6f);
        platform::DestroyImmediate(chunk.sceneObject());
    }
}

TEST_F(BlobShadowTest, ComesBackWhenTheObjectLandsAgain) {
    BlobShadow& chunk = Chunk();
    chunk.transform().position({0, 20, 0});
    Frames(1);
    EXPECT_EQ(Alphas(chunk), (std::vector<float>{0, 0}));
    chunk.transform().position({0, 0.5f, 0});
    Frames(1);
    EXPECT_EQ(Alphas(chunk), (std::vector<float>{0.2f, 0.4f}));
}

TEST_F(BlobShadowTest, WithoutAFadeHeightItNeverFadesAndWithoutADiscItDoesNothing) {
    BlobShadow& chunk = Chunk(0.0f);
    chunk.transform().position({0, 50, 0});
    Frames(1);
    EXPECT_EQ(Disc(chunk).transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(Alphas(chunk), (std::vector<float>{0.2f, 0.4f}));

    BlobShadow& bare = Make<BlobShadow>("Bare", [](BlobShadow&) {});
    bare.transform().position({1, 2, 3});
    Frames(2);
    EXPECT_EQ(bare.transform().position(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace velm::test
