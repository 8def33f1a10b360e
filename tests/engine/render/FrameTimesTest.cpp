/*
 * Adds hand-made frame timings to FrameTimes and checks the summary and its JSON against values
 * worked out by hand. Times go in as seconds and come out as milliseconds, and a summary can cover
 * the whole history or just its newest frames.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/FrameTimes.h"

using namespace eng;

namespace {

TEST(FrameTimes, PercentilesAndSharesOfTheLastFrames) {
    FrameTimes times(100);
    // 98 frames of 10 ms (half logic, a fifth drawing, the rest swapping), then two slow ones.
    for (int i = 0; i < 98; ++i) times.Add({0.005, 0.002, 0.003}, {4, 1000, 10, 0});
    times.Add({0.030, 0.0, 0.0}, {4, 1000, 10, 0});
    times.Add({0.050, 0.0, 0.0}, {4, 1000, 10, 0});

    const auto all = times.Summarize();
    EXPECT_EQ(100u, all.frames);
    EXPECT_NEAR(10.0, all.p50, 1e-9);
    // Of 100 sorted frames the 99th is the 30 ms one; the 50 ms one shows only in max.
    EXPECT_NEAR(30.0, all.p99, 1e-9);
    EXPECT_NEAR(50.0, all.max, 1e-9);
    EXPECT_NEAR(1.0, all.logicShare + all.drawShare + all.swapShare, 1e-9);
    // Shares are weighted by time: 0.57 s of 1.06 s is about 0.54, while averaging the per-frame
    // shares would give 0.51.
    EXPECT_NEAR((98 * 0.005 + 0.08) / (98 * 0.01 + 0.08), all.logicShare, 1e-9);
    EXPECT_DOUBLE_EQ(1000.0, all.triangles);

    // The last two only.
    const auto last = times.Summarize(2);
    EXPECT_NEAR(30.0, last.p50, 1e-9);
    EXPECT_NEAR(1.0, last.logicShare, 1e-9);

    const auto line = nlohmann::json::parse(times.Json());
    EXPECT_EQ(100, line["frames"]);
    EXPECT_DOUBLE_EQ(30.0, line["p99"].get<double>());
    EXPECT_EQ(4, line["drawCalls"]);
}

TEST(FrameTimes, KeepsOnlyTheNewestFramesAndSaysNothingWhenEmpty) {
    FrameTimes times(3);
    EXPECT_EQ(0u, times.Summarize().frames);
    EXPECT_DOUBLE_EQ(0.0, times.Summarize().p99);
    // With room for three, the 100 ms frame drops out, so it must not show in max.
    for (double ms : {100.0, 1.0, 2.0, 3.0}) times.Add({ms / 1000.0, 0.0, 0.0}, {});
    EXPECT_EQ(3u, times.size());
    EXPECT_NEAR(3.0, times.Summarize().max, 1e-9);
}

}  // namespace
