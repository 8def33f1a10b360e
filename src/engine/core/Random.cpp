/*
 * Serves draws from the queued values first and from the shared engine once the queue is empty. A
 * queued value leaves the engine untouched, so the seeded sequence goes on where it stood.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace eng {

void Random::Seed(uint32_t seed) {
    engine_.seed(seed);
    ClearQueue();
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (!queuedFloats_.empty()) {
        const float v = queuedFloats_.front();
        queuedFloats_.pop_front();
        return std::clamp(v, min, max);
    }
    return MapBits(static_cast<uint32_t>(engine_()), min, max);
}

float Random::MapBits(uint32_t bits, float min, float max) {
    // Dividing by 2^32 - 1 (not 2^32) lets the draw reach both ends.
    const double unit = static_cast<double>(bits) / 4294967295.0;
    const float v = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    // Narrowing to float can round past an end.
    return std::clamp(v, min, max);
}

int Random::Range(int min, int max) {
    // An empty range uses up neither a queued value nor a draw.
    if (max <= min) return min;
    if (!queuedInts_.empty()) {
        const int v = queuedInts_.front();
        queuedInts_.pop_front();
        return std::clamp(v, min, max - 1);
    }
    // The distribution includes both ends, so Range(0, 6) draws 0 to 5.
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(dist(engine_));
}

Vec3 Random::InsideUnitSphere() {
    // Rejection sampling keeps the points uniform in the volume.
    for (;;) {
        // Each try takes three floats, and about 52 percent of tries land inside.
        const Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace eng
