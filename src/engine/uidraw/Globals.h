#pragma once
// The interface's drawing back to its start-up state: no picture source beside the drawn ones.
#include "engine/uidraw/SpriteArt.h"

namespace eng {

inline void ResetUiDrawGlobals() {
    SpriteArt::SetSource(nullptr);
}

}  // namespace eng
