#pragma once
// Bounds on the saved numbers: a stamp or growth time beyond them would overflow the clock
// arithmetic, and counts, coins, timers, chances and volumes have ranges of their own (a negative
// amount or balance, a volume above 1). Values outside are brought back inside, each with a line
// naming the field and what was changed.
#include <cstdint>
#include <string>
#include <vector>

#include "game/persistence/SaveDocument.h"

namespace game::save {

// Clock readings (Unix milliseconds): 0 (not stamped yet) up to about the year 5100.
inline constexpr int64_t kMaxStampMs = 100'000'000'000'000;
// Growth times: up to about thirty years.
inline constexpr float kMaxGrowthSeconds = 1e9f;
// The sale factor bought with upgrades; far above any in the game, far below an overflow.
inline constexpr int32_t kMaxSaleFactor = 1'000'000;

// Brings every bounded number of `doc` within its bounds; one line per value changed.
std::vector<std::string> ClampSavedNumbers(SavesYG& doc);
// Before a write: a clock stamp is never written negative (a clock set far back); one line per
// value changed.
std::vector<std::string> ClampStampsForWriting(SavesYG& doc);

}  // namespace game::save
