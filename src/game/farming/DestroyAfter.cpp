/*
 * Schedules its own object's removal at start, using the scene's delayed destroy.
 */
#include "game/farming/DestroyAfter.h"

#include "engine/core/Scene.h"

namespace game {

void DestroyAfter::OnStart() {
    scene().Destroy(&gameObject(), delay);
}

}  // namespace game
