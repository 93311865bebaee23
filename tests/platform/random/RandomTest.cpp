/*
 * Checks RandomGenerator, a seeded xorshift128 generator, and the static Random functions built to
 * match it. Some tests pin exact outputs or compare two generators that must stay in step; others
 * load a chosen state to force the extreme values, or draw thousands of samples and check their
 * bounds and spread. Each draw advances the state, so both sides of a comparison must make the
 * same calls in the same order. Seeds are fixed, which makes the statistical checks give the same
 * result on each run.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/random/RandomGenerator.h"

namespace platform {
namespace {

// A state whose next raw output is exactly `output`: with s3 = 0 xorshift128 returns t ^ (t >> 8) where
// t = s0 ^ (s0 << 11); both steps are inverted here.
RandomGenerator::State StateProducing(std::uint32_t output) {
    // Undoes t ^ (t >> 8) by adding the shifts by 8, 16 and 24; a further one would push out all
    // 32 bits. For 0x80000000 this gives t = 0x80808080, and t ^ (t >> 8) is 0x80000000 again.
    const std::uint32_t t = output ^ (output >> 8) ^ (output >> 16) ^ (output >> 24);
    // The same for the left shift by 11: after 11 and 22 the next would be 33, beyond the word.
    const std::uint32_t s0 = t ^ (t << 11) ^ (t << 22);
    // The 1 and 2 do not affect the first output. They keep the state from being all zero when
    // `output` is 0, since such a state would be replaced.
    return {s0, 1, 2, 0};
}

TEST(RandomGenerator, SequenceIsFixedForASeed) {
    // Pinned values: the sequence must not change between machines, compilers or releases.
    RandomGenerator g(42);
    const std::uint32_t expectedRaw[] = {1543815037u, 1481044185u, 3710778427u, 2324458198u, 4077573037u};
    for (std::uint32_t expected : expectedRaw)
        EXPECT_EQ(g.NextUInt(), expected);
    RandomGenerator h(42);
    // The floats come from the same raw numbers: the low 23 bits divided by 8388607. The first raw
    // value, 1543815037, has 311165 there, and 311165 / 8388607 is about 0.0370938.
    const float expectedValues[] = {0.0370937623f, 0.554225147f, 0.359259993f, 0.097010389f, 0.0845848396f};
    for (float expected : expectedValues)
        EXPECT_EQ(h.value(), expected);
}

TEST(RandomGenerator, SameSeedRepeatsAndOtherSeedsDiffer) {
    RandomGenerator a(7);
    RandomGenerator b(7);
    RandomGenerator c(8);
    // A seed and its negative must give different sequences, so the sign may not be dropped.
    RandomGenerator negative(-7);
    int differences = 0;
    int negativeDifferences = 0;
    for (int i = 0; i < 100; ++i) {
        const float va = a.value();
        EXPECT_EQ(va, b.value());
        differences += va != c.value() ? 1 : 0;
        negativeDifferences += va != negative.value() ? 1 : 0;
    }
    // Unrelated sequences can agree by chance, so a few equal values in 100 are allowed.
    EXPECT_GT(differences, 90);
    EXPECT_GT(negativeDifferences, 90);
    // Both generators have made 100 draws by now, so the other kinds of sample must agree as well.
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    EXPECT_TRUE(a.onUnitSphere() == b.onUnitSphere());
    EXPECT_TRUE(a.rotationUniform() == b.rotationUniform());
}

TEST(RandomGenerator, InitStateRestartsAndStateResumes) {
    RandomGenerator g(3);
    const float first = g.value();
    // Saved between the two draws, so restoring it leads to `second`, while InitState leads back
    // to `first`.
    const RandomGenerator::State saved = g.state();
    const float second = g.value();
    g.InitState(3);
    EXPECT_EQ(g.value(), first);
    g.state(saved);
    EXPECT_EQ(g.value(), second);
    // The all-zero state would repeat zero forever; it is replaced.
    g.state(RandomGenerator::State{});
    EXPECT_FALSE(g.state() == RandomGenerator::State{});
    // A single output may properly be 0, so two are combined.
    EXPECT_NE(g.NextUInt() | g.NextUInt(), 0u);
}

TEST(RandomGenerator, FloatValuesIncludeBothEnds) {
    RandomGenerator g;
    // With all bits set, the low 23 are at their maximum, 8388607, and the quotient is exactly 1.
    // The top bits play no part, which is why 0x80000000 below gives 0.
    g.state(StateProducing(0xFFFFFFFFu));
    EXPECT_EQ(g.value(), 1.0f);
    g.state(StateProducing(0x80000000u));  // low 23 bits zero
    EXPECT_EQ(g.value(), 0.0f);
    g.state(StateProducing(0xFFFFFFFFu));
    EXPECT_EQ(g.Range(2.0f, 5.0f), 5.0f);
    g.state(StateProducing(0));
    EXPECT_EQ(g.Range(2.0f, 5.0f), 2.0f);
    g.state(StateProducing(0xFFFFFFFFu));
    // The difference of the bounds would be 6.8e38, about twice the largest float, and so
    // infinite.
    EXPECT_EQ(g.Range(-3.4e38f, 3.4e38f), 3.4e38f);  // no overflow of max - min
    for (int i = 0; i < 10000; ++i) {
        const float v = g.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = g.Range(5.0f, -5.0f);  // reversed bounds
        ASSERT_GE(r, -5.0f);
        ASSERT_LE(r, 5.0f);
    }
}

TEST(RandomGenerator, IntRangeExcludesTheUpperBound) {
    RandomGenerator g(11);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = g.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
        ASSERT_EQ(g.Range(0, 1), 0);
    }
    // All six values from -3 to 2 must turn up within the 2000 draws, and 3 must not.
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 3), 5);  // max <= min gives min
    for (int i = 0; i < 1000; ++i) {
        // The span is 4294967295, which does not fit in a signed int, so the width has to be
        // computed in a wider or unsigned type.
        const int wide = g.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(RandomGenerator, IntRangeIsEvenlySpread) {
    RandomGenerator g(5);
    std::vector<int> counts(10, 0);
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<std::size_t>(g.Range(0, 10))];
    for (int count : counts) {
        // The limits are 9500 and 10500 around an expected 10000. The standard deviation is about
        // 95, so an even spread stays well within them.
        EXPECT_GT(count, kDraws / 10 * 95 / 100);
        EXPECT_LT(count, kDraws / 10 * 105 / 100);
    }
}

TEST(RandomGenerator, GeometricSamplesStayInTheirShapes) {
    RandomGenerator g(9);
    Vector3 directionSum;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_LE(g.insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_LE(g.insideUnitSphere().sqrMagnitude(), 1.0f);
        const Vector3 direction = g.onUnitSphere();
        ASSERT_NEAR(direction.magnitude(), 1.0f, 1e-5f);
        // The mean of 5000 independent directions has a length of about 1 / sqrt(5000) = 0.014,
        // below the limit of 0.05 checked after the loop.
        directionSum += direction;
        const Quaternion q = g.rotation();
        // A quaternion's dot product with itself is its squared length, so this checks that the
        // rotation is normalised, up to rounding.
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const Quaternion u = g.rotationUniform();
        ASSERT_NEAR(Quaternion::Dot(u, u), 1.0f, 1e-5f);
    }
    // Evenly spread directions average out near the centre.
    EXPECT_LT((directionSum / 5000.0f).magnitude(), 0.05f);
}

TEST(Random, StaticApiFollowsTheSeededGenerator) {
    Random::InitState(1234);
    // Mirrors the shared generator from the same seed. If one static call drew a different number
    // of values than its counterpart, the comparisons after it would fall out of step too.
    RandomGenerator mirror(1234);
    EXPECT_EQ(Random::value(), mirror.value());
    EXPECT_EQ(Random::Range(1.0f, 2.0f), mirror.Range(1.0f, 2.0f));
    EXPECT_EQ(Random::Range(0, 100), mirror.Range(0, 100));
    EXPECT_TRUE(Random::insideUnitSphere() == mirror.insideUnitSphere());
    EXPECT_TRUE(Random::insideUnitCircle() == mirror.insideUnitCircle());
    EXPECT_TRUE(Random::onUnitSphere() == mirror.onUnitSphere());
    EXPECT_TRUE(Random::rotation() == mirror.rotation());
    EXPECT_TRUE(Random::rotationUniform() == mirror.rotationUniform());
    const Random::State saved = Random::state();
    const float next = Random::value();
    Random::state(saved);
    EXPECT_EQ(Random::value(), next);
}

}  // namespace
}  // namespace platform
