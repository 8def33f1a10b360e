#pragma once
// The rules a growth record follows, values in and values out: one frame's growth, the stamp a growing
// record carries, and the catch-up on the time the game was closed. The plant, the farm's frame pass
// and the save store all go through these, so each rule is written once.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::growth {

// Progress after a frame of `dt` seconds at `speed` times the normal rate. A record without a growth
// time grows at once; a zero frame (paused) adds nothing, and a grown record stays as it is.
inline float Step(float progress, float totalGrowthTime, float dt, float speed = 1.f) {
    if (progress >= 1.f || !(dt > 0.f)) return progress;
    float rate = totalGrowthTime > 0.f ? 1.f / totalGrowthTime : INFINITY;
    rate *= speed;
    return std::clamp(progress + rate * dt, 0.f, 1.f);
}

// The stamp of a record at `progress`: the moment normal-rate growth would have started to reach it.
// Read back later, (clock - stamp) covers the progress made plus the time since `now`.
inline int64_t StampAt(int64_t now, float progress, float totalGrowthTime) {
    return now - static_cast<int64_t>(std::llround(double(progress) * totalGrowthTime * 1000.0));
}

// The stamp a record is written with at `now`: a growing record's is moved to StampAt, so time in
// play is never counted again; an unstamped record, a grown one or one without a growth time keeps it.
inline int64_t StampForWriting(int64_t plantedTime, float progress, float totalGrowthTime, int64_t now) {
    if (plantedTime == 0 || progress >= 1.f || totalGrowthTime <= 0.f) return plantedTime;
    return StampAt(now, progress, totalGrowthTime);
}

struct CatchUp {
    float progress = 0.f;
    int64_t plantedTime = 0;
    double awaySeconds = 0.0;  // clock - stamp; nothing changed unless positive
};

// The growth of the time since a (stamped) record's stamp. The stamp already covers the progress
// made, so the larger of the two counts the absence once, and a clock set back can only give less
// than what was already grown. The record is restamped at its new progress (at `now` once grown).
inline CatchUp CatchUpOffline(float progress, float totalGrowthTime, int64_t plantedTime, int64_t now) {
    const double elapsed = double(now - plantedTime) / 1000.0;
    if (elapsed <= 0.0) return {progress, plantedTime, elapsed};
    const double sinceStamp = totalGrowthTime > 0.f ? elapsed / totalGrowthTime : 1.0;
    float grown = std::max(progress, std::clamp(static_cast<float>(std::min(sinceStamp, 1.0)), 0.f, 1.f));
    grown = std::clamp(grown, 0.f, 1.f);
    const int64_t stamp = grown >= 1.f ? now : StampAt(now, grown, totalGrowthTime);
    return {grown, stamp, elapsed};
}

}  // namespace game::growth
