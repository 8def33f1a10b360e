/*
 * Keeps the newest frames in a fixed ring and summarises them on request. Add overwrites the
 * oldest entry once the ring is full. Summarize walks back from next_, sorts the totals for the
 * percentiles and averages the counts, and Json prints the result. Times enter in seconds and
 * leave in milliseconds.
 */
#include "engine/render/FrameTimes.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace eng {

// At least one slot, because Add and Summarize take remainders by the ring's size.
FrameTimes::FrameTimes(size_t capacity) : ring_(std::max<size_t>(capacity, 1)) {}

void FrameTimes::Add(const FrameTime& frame, const FrameStats& drawn) {
    ring_[next_] = {frame, drawn};
    next_ = (next_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
}

// Entries stay in the ring, but a zero count_ keeps Summarize from reading them.
void FrameTimes::Clear() {
    next_ = 0;
    count_ = 0;
}

FrameTimes::Summary FrameTimes::Summarize(size_t last) const {
    Summary s;
    const size_t n = (last == 0 || last > count_) ? count_ : last;
    if (n == 0) return s;
    std::vector<double> totals;
    totals.reserve(n);
    double logic = 0.0, draw = 0.0, swap = 0.0, calls = 0.0, triangles = 0.0;
    for (size_t i = 0; i < n; ++i) {
        // Adding the size first keeps the unsigned index from wrapping: with 4 slots and next_ at
        // 1, the walk reads slots 0, 3, 2.
        const Entry& e = ring_[(next_ + ring_.size() - 1 - i) % ring_.size()];
        totals.push_back(e.time.total());
        logic += e.time.logic;
        draw += e.time.draw;
        swap += e.time.swap;
        calls += static_cast<double>(e.drawn.drawCalls);
        triangles += static_cast<double>(e.drawn.triangles);
    }
    std::sort(totals.begin(), totals.end());
    // Nearest rank: the smallest value with at least p of the frames at or below it.
    auto rank = [&](double p) {
        // For 10 frames, 0.5 picks the 5th smallest and 0.99 the 10th, the slowest.
        const auto k = static_cast<size_t>(std::ceil(p * static_cast<double>(n)));
        return totals[std::clamp<size_t>(k, 1, n) - 1] * 1000.0;
    };
    s.frames = n;
    s.p50 = rank(0.5);
    s.p99 = rank(0.99);
    s.max = totals.back() * 1000.0;
    const double sum = logic + draw + swap;
    // If no time was recorded the shares stay 0 instead of dividing by zero.
    if (sum > 0.0) {
        s.logicShare = logic / sum;
        s.drawShare = draw / sum;
        s.swapShare = swap / sum;
    }
    s.drawCalls = calls / static_cast<double>(n);
    s.triangles = triangles / static_cast<double>(n);
    return s;
}

std::string FrameTimes::Json(size_t last) const {
    const Summary s = Summarize(last);
    return fmt::format(
        R"({{"frames":{},"p50":{:.3f},"p99":{:.3f},"max":{:.3f},"logic":{:.3f},"draw":{:.3f},"swap":{:.3f},"drawCalls":{:.0f},"triangles":{:.0f}}})",
        s.frames, s.p50, s.p99, s.max, s.logicShare, s.drawShare, s.swapShare, s.drawCalls, s.triangles);
}

}  // namespace eng
