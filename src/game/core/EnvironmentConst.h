#pragma once
// Process-wide values read wherever they are needed: the active language ("ru", "en" or "tr").
#include <string>

namespace game {

struct EnvironmentConst {
    static inline std::string Language = "en";
};

}  // namespace game
