#pragma once
// The cost of the last frames: how long each took and how it split between game logic, drawing and
// handing the picture to the display, with what the renderer drew. `frametimes` prints Json().
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/FrameStats.h"

namespace eng {

struct FrameTime {
    double logic = 0.0;  // seconds
    double draw = 0.0;
    double swap = 0.0;
    double total() const { return logic + draw + swap; }
};

class FrameTimes {
public:
    explicit FrameTimes(size_t capacity = 600);

    void Add(const FrameTime& frame, const FrameStats& drawn);
    size_t size() const { return count_; }
    void Clear();

    struct Summary {
        size_t frames = 0;
        double p50 = 0.0, p99 = 0.0, max = 0.0;  // milliseconds
        double logicShare = 0.0, drawShare = 0.0, swapShare = 0.0;
        double drawCalls = 0.0, triangles = 0.0;  // per frame, on average
    };
    // Over the last `last` frames (all kept ones when 0 or more than kept).
    Summary Summarize(size_t last = 0) const;
    // One line:
    // {"frames":600,"p50":..,"p99":..,"max":..,"logic":..,"draw":..,"swap":..,"drawCalls":..,"triangles":..}
    std::string Json(size_t last = 0) const;

private:
    struct Entry {
        FrameTime time;
        FrameStats drawn;
    };
    std::vector<Entry> ring_;
    size_t next_ = 0;
    size_t count_ = 0;
};

}  // namespace eng
