#pragma once
// The last frames' times split into the game's logic, the world's drawing and the interface, for
// the frame-time overlay: what a slow frame spent its time on.
#include <array>
#include <cstddef>

namespace eng {

struct FrameSample {
    float logicMs = 0.f;
    float drawMs = 0.f;
    float uiMs = 0.f;
    float totalMs = 0.f;  // the whole frame, waiting for the display included
};

class FrameHistory {
public:
    static constexpr size_t kFrames = 300;

    void Add(const FrameSample& sample);
    size_t count() const { return count_; }
    // Oldest first: i in [0, count()).
    const FrameSample& at(size_t i) const;
    // The p-th percentile (0..100) of the whole frame times, and the mean of each share.
    float PercentileTotal(float p) const;
    FrameSample Mean() const;

private:
    std::array<FrameSample, kFrames> ring_{};
    size_t next_ = 0, count_ = 0;
};

}  // namespace eng
