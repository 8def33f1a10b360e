#pragma once
// Bounds on the saved numbers that feed the game's arithmetic: a stamp or growth time that an edited
// or damaged document carries beyond them would overflow the clock arithmetic. Values outside are
// brought back inside, each with a line saying what was changed.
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

}  // namespace game::save
