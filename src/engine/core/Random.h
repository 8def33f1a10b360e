#pragma once
// The game's one shared random generator. Float ranges include both ends, int ranges exclude the
// upper end. Seedable for reproducible runs; tests can queue the exact values the next draws return.
#include <cstdint>
#include <deque>
#include <random>

#include "engine/core/Math.h"

namespace eng {

class Random {
public:
    static void Seed(uint32_t seed);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An int in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float in [0, 1].
    static float Value() { return Range(0.f, 1.f); }
    // A point inside (or on) the unit sphere.
    static Vec3 InsideUnitSphere();

    // The next float draws return these values as they stand (clamped to the asked range).
    static void QueueFloat(float value) { queuedFloats_.push_back(value); }
    // The next int draws return these values (clamped to the asked range).
    static void QueueInt(int value) { queuedInts_.push_back(value); }
    static void ClearQueue() {
        queuedFloats_.clear();
        queuedInts_.clear();
    }

    // How 32 random bits become a float in [min, max]: 0 gives min and all ones give max exactly.
    static float MapBits(uint32_t bits, float min, float max);

private:
    static inline std::mt19937 engine_{12345u};
    static inline std::deque<float> queuedFloats_;
    static inline std::deque<int> queuedInts_;
};

}  // namespace eng
