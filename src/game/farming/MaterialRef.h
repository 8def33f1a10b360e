#pragma once
// A material by name, as the renderer knows it.
#include "engine/render/MaterialRef.h"

namespace game {

using MaterialRef = eng::MaterialRef;

}  // namespace game
