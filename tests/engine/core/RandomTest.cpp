/*
 * Checks the ranges, repeatability and queued values of the static Random functions. Generator and
 * queue are shared by the whole program, so a test that draws from the generator seeds it first,
 * and the one that queues values clears the queue at its end.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"

using namespace eng;

TEST(Random, FloatRangeReachesBothEnds) {
    // Feeds in the lowest and highest bit patterns directly, because random draws would hardly
    // ever hit the exact ends.
    EXPECT_EQ(2.f, Random::MapBits(0u, 2.f, 5.f));
    EXPECT_EQ(5.f, Random::MapBits(std::numeric_limits<uint32_t>::max(), 2.f, 5.f));
    Random::Seed(7);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_EQ(3.f, Random::Range(3.f, 3.f));
}

TEST(Random, IntRangeExcludesTheUpperEnd) {
    Random::Seed(7);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        sawLow |= v == 0;
        sawTop |= v == 3;
    }
    EXPECT_TRUE(sawLow && sawTop);
    // An empty or reversed range returns its lower argument instead of failing.
    EXPECT_EQ(5, Random::Range(5, 5));
    EXPECT_EQ(5, Random::Range(5, 2));
}

TEST(Random, SeedRepeatsTheSequence) {
    Random::Seed(42);
    const float a = Random::Range(0.f, 100.f);
    const int b = Random::Range(0, 1000);
    Random::Seed(42);
    EXPECT_EQ(a, Random::Range(0.f, 100.f));
    EXPECT_EQ(b, Random::Range(0, 1000));
}

TEST(Random, QueuedDrawsComeOutInOrderPerKind) {
    Random::Seed(1);
    Random::QueueFloat(12.5f);
    Random::QueueFloat(200.f);
    Random::QueueInt(3);
    // The int was queued last but comes out first, since ints and floats wait in separate queues.
    EXPECT_EQ(3, Random::Range(0, 10));
    EXPECT_EQ(12.5f, Random::Range(0.f, 100.f));
    EXPECT_EQ(100.f, Random::Range(0.f, 100.f));  // clamped into the asked range
    Random::ClearQueue();
}

TEST(Random, InsideUnitSphere) {
    Random::Seed(3);
    // The small excess over 1 allows for float rounding in the length.
    for (int i = 0; i < 1000; ++i) ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0001f);
}
