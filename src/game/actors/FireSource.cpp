/*
 * Looks for the Entity through the collider's parents, so a collider on a child part counts for
 * its character; colliders without one are ignored.
 */
#include "game/actors/FireSource.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/actors/Entity.h"

namespace game {

void FireSource::OnTriggerEnter(eng::Collider& other) {
    if (Entity* e = other.gameObject().GetComponentInParent<Entity>()) e->onFire = true;
}

void FireSource::OnTriggerExit(eng::Collider& other) {
    if (Entity* e = other.gameObject().GetComponentInParent<Entity>()) e->onFire = false;
}

}  // namespace game
