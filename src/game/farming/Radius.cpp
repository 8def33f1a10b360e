/*
 * Stores the radius and sizes whichever of the two sprites is set, skipping empty references.
 */
#include "game/farming/Radius.h"

#include "game/farming/GroundSprite.h"

namespace game {

void Radius::SetRadius(float radius) {
    currentRadius = radius;
    if (GroundSprite* fill = _fill.get()) fill->size = {radius, radius};
    if (GroundSprite* stroke = _stroke.get()) stroke->size = {radius, radius};
}

}  // namespace game
