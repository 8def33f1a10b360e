#pragma once
#include <cstdint>

namespace game {

// Index into AmbientController::_ambientClips.
enum class AmbientType : int32_t { Default = 0, Chase = 1 };

}  // namespace game
