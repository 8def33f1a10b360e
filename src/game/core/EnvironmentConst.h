#pragma once
// Process-wide values read wherever they are needed: the active language ("ru", "en" or "tr"), the
// real player's display name, and whether the desktop input mode is used (else touch).
#include <string>

namespace game {

struct EnvironmentConst {
    static inline std::string Language = "en";
    // "anonymous" while no account gives a name: the player's own tag then reads "You" in their language.
    static inline std::string PlayerName = "anonymous";
    static inline bool IsDesktop = false;
};

}  // namespace game
