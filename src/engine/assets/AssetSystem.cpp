/*
 * Hands the loader's finished loads over by pumping its completions on each BeforeTick.
 */
#include "engine/assets/AssetSystem.h"

#include "engine/assets/AssetLoader.h"

namespace eng {

void AssetSystem::BeforeTick(Scene&) {
    loader_.PumpCompletions();
}

}  // namespace eng
