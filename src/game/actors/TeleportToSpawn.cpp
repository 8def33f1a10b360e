/*
 * Filters by the tag on the collider's own object, then sends the Player found through its parents
 * to spawn.
 */
#include "game/actors/TeleportToSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/actors/Player.h"

namespace game {

void TeleportToSpawn::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (Player* p = other.gameObject().GetComponentInParent<Player>()) p->TeleportToSpawn();
}

}  // namespace game
