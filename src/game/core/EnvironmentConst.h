#pragma once
// Process-wide values read wherever they are needed: the active language ("ru", "en" or "tr"), the
// real player's display name, and whether the desktop input mode is used (else touch).
#include <string>

namespace game {

struct EnvironmentConst {
    static inline std::string Language = "en";
    static inline std::string PlayerName = "Player";
    static inline bool IsDesktop = false;
};

}  // namespace game
