#pragma once
// No asset loader is the shared one until a game or a test makes one so.
#include "engine/assets/AssetLoader.h"

namespace eng {

inline void ResetAssetsGlobals() {
    AssetLoader::instance = nullptr;
}

}  // namespace eng
