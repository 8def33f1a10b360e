/*
 * Fills a fixed-size frame-time history past its capacity and checks its order, percentiles and
 * means.
 */
#include <gtest/gtest.h>

#include "engine/uidraw/FrameHistory.h"

using namespace eng;

TEST(FrameHistory, KeepsTheLastFramesOldestFirstWithTheirPercentileAndShares) {
    FrameHistory t;
    EXPECT_EQ(0.f, t.PercentileTotal(99.f)) << "no frames yet";
    // 400 frames: the first 100 fall out of the window of 300.
    for (int i = 0; i < 400; ++i) t.Add({1.f, 2.f, 0.5f, static_cast<float>(i)});
    ASSERT_EQ(FrameHistory::kFrames, t.count());
    EXPECT_EQ(100.f, t.at(0).totalMs);
    EXPECT_EQ(399.f, t.at(FrameHistory::kFrames - 1).totalMs);
    EXPECT_EQ(399.f, t.PercentileTotal(100.f));
    EXPECT_EQ(100.f, t.PercentileTotal(0.f));
    // The window holds 100 to 399, so the 99th percentile is about 100 + 0.99 * 299 = 396; the
    // tolerance allows for rounding to a neighbouring sample.
    EXPECT_NEAR(396.f, t.PercentileTotal(99.f), 1.f);
    const FrameSample m = t.Mean();
    EXPECT_FLOAT_EQ(1.f, m.logicMs);
    EXPECT_FLOAT_EQ(2.f, m.drawMs);
    EXPECT_FLOAT_EQ(0.5f, m.uiMs);
    EXPECT_FLOAT_EQ(249.5f, m.totalMs);
}
