/*
 * Keeps the latest frame samples in a fixed ring and works out statistics over those present; Add
 * overwrites the oldest once the ring is full.
 */
#include "engine/uidraw/FrameHistory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

void FrameHistory::Add(const FrameSample& sample) {
    ring_[next_] = sample;
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

const FrameSample& FrameHistory::at(size_t i) const {
    // A full ring's oldest sample sits where the next write goes: after 301 adds next_ is 1, and
    // so is first.
    const size_t first = count_ < kFrames ? 0 : next_;
    return ring_[(first + i) % kFrames];
}

float FrameHistory::PercentileTotal(float p) const {
    if (count_ == 0) return 0.f;
    std::vector<float> v;
    v.reserve(count_);
    for (size_t i = 0; i < count_; ++i) v.push_back(at(i).totalMs);
    std::sort(v.begin(), v.end());
    // Nearest rank: p = 99 over 300 samples gives 296.01, so v[296].
    const float rank = std::clamp(p, 0.f, 100.f) / 100.f * static_cast<float>(count_ - 1);
    return v[static_cast<size_t>(std::lround(rank))];
}

FrameSample FrameHistory::Mean() const {
    FrameSample m;
    if (count_ == 0) return m;
    for (size_t i = 0; i < count_; ++i) {
        const FrameSample& s = at(i);
        m.logicMs += s.logicMs;
        m.drawMs += s.drawMs;
        m.uiMs += s.uiMs;
        m.totalMs += s.totalMs;
    }
    const auto n = static_cast<float>(count_);
    return {m.logicMs / n, m.drawMs / n, m.uiMs / n, m.totalMs / n};
}

}  // namespace eng
