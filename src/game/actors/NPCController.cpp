/*
 * Two independent parts share the agent: a routine alternates between walking and resting, and the
 * tick copies the agent's actual speed to the animator and the player state. The animation
 * therefore follows real movement, not the isWandering flag.
 */
#include "game/actors/NPCController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerState.h"

namespace game {

void NPCController::OnCreate() {
    agent = GetComponent<eng::NavMeshAgent>();
    if (!agent) agent = gameObject().AddComponent<eng::NavMeshAgent>();
    player = GetComponent<Player>();
}

void NPCController::OnStart() {
    StartRoutine(Wander());
}

eng::Routine NPCController::Wander() {
    while (true) {
        if (isWandering) {
            // The pick comes from a full sphere and may lie above or below the ground;
            // SamplePosition turns it into a walkable point.
            const eng::Vec3 point = transform().position() + eng::Random::InsideUnitSphere() * wanderRadius;
            eng::NavMeshHit hit;
            // No walkable point near the pick: the bot keeps the destination it had.
            if (const eng::NavMesh* mesh = eng::NavMesh::Current();
                mesh && mesh->SamplePosition(point, hit, wanderRadius) && agent)
                agent->SetDestination(hit.position);
            // The walk ends by time, not arrival: a bot may wait at its goal or be stopped short
            // of it.
            co_await eng::GameSeconds{eng::Random::Range(minWanderTime, maxWanderTime)};
            isWandering = !isWandering;
        } else {
            if (agent) agent->Stop();
            co_await eng::GameSeconds{eng::Random::Range(minIdleTime, maxIdleTime)};
            if (agent) agent->Resume();
            isWandering = !isWandering;
        }
    }
}

void NPCController::OnTick() {
    if (!player || !agent) return;
    const float speed = glm::length(agent->velocity());
    if (eng::Animator* a = player->animator.get()) {
        a->SetFloat("Magnitude", speed);
        a->SetBool("isWalking", speed > 0.1f);
        // Set on every tick because CharacterPose would otherwise show the bot as airborne.
        a->SetBool("isGrounded", true);
        if (player->thisRealPlayer) a->SetFloat("Speed", speed);
    }
    // Same threshold as the animator's flag, so both agree; Footsteps reads this one.
    if (PlayerState* s = player->playerState.get()) s->isWalking = speed > 0.1f;
}

}  // namespace game
