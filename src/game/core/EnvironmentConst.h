#pragma once
// Process-wide values read wherever they are needed: the active language ("ru", "en" or "tr") and the
// real player's display name.
#include <string>

namespace game {

struct EnvironmentConst {
    static inline std::string Language = "en";
    // "anonymous" while no account gives a name: the player's own tag then reads "You" in their language.
    static inline std::string PlayerName = "anonymous";
};

}  // namespace game
