#include "game/actors/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCollider.h"
#include "game/actors/Nickname.h"
#include "game/actors/PlayerCharacteristic.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlayerMovement.h"
#include "game/actors/PlayersManager.h"
#include "game/actors/RagdollHelper.h"
#include "game/core/Session.h"

namespace game {

void Player::OnCreate() {
    _audioSource = GetComponent<eng::AudioSource>();
    // For bots both pointers stay null, and ControllerState does nothing.
    if (thisRealPlayer) {
        _controller = GetComponent<eng::CharacterCollider>();
        playerController = GetComponent<PlayerController>();
    }
}

eng::GameObject& Player::Root() const {
    return player ? *player.get() : gameObject();
}

void Player::InitializationPlayer() {
    nickname = Session::Of(*this).playerName;
    if (nickname == "unauthorized" || nickname == "anonymous") {
        const std::string& lang = Session::Of(*this).language;
        if (lang == "ru") nickname = "Ты";
        if (lang == "en") nickname = "You";
        if (lang == "tr") nickname = "Siz";
    }
    if (Nickname* view = _nicknameView.get()) view->SetText(nickname);
}

void Player::InitializationNickName() {
    if (Nickname* view = _nicknameView.get()) view->gameObject().SetActive(true);
    const PlayersManager* manager = Session::Of(*this).Get<PlayersManager>();
    nickname = manager ? manager->GetRandomNickName() : std::string();
    if (Nickname* view = _nicknameView.get()) view->SetText(nickname);
}

void Player::Death(eng::Vec3 killObject) {
    // The body goes limp before the push, so the push meets limbs that physics already moves.
    EnableRagdoll();
    if (RagdollHelper* r = ragdollHelper.get()) r->PushPlayer(killObject, kDeathPush);
    PlayRandomDeathSound();
}

void Player::EnableRagdoll() {
    // With the animator off, CharacterPose stops writing the limbs; otherwise it would overwrite
    // the ragdoll's motion every frame.
    if (eng::Animator* a = animator.get()) a->SetEnabled(false);
    if (RagdollHelper* r = ragdollHelper.get()) r->Enable();
    ControllerState(false);
    if (Nickname* view = _nicknameView.get()) view->gameObject().SetActive(false);
    StartRoutine(StandUpLater());
}

eng::Routine Player::StandUpLater() {
    // Stays true for the 3.5 game seconds of lying limp, and is cleared before StandUp runs.
    standUpPending_ = true;
    co_await eng::GameSeconds{kStandUpDelay};
    standUpPending_ = false;
    StandUp();
}

void Player::StandUp() {
    // The order matters: the ragdoll lets go before the animator returns, so the two don't both
    // drive the limbs, and the stand-up is requested once the animator is on again. CharacterPose
    // then blends from the limp pose.
    if (RagdollHelper* r = ragdollHelper.get()) r->Disable();
    if (eng::Animator* a = animator.get()) a->SetEnabled(true);
    if (RagdollHelper* r = ragdollHelper.get()) r->PlayStandingUp(nullptr);
    if (Nickname* view = _nicknameView.get()) view->gameObject().SetActive(true);
    ControllerState(true);
}

void Player::PlayRandomDeathSound() {
    if (_deathClips.empty() || !_audioSource) return;
    const int i = eng::Random::Range(0, static_cast<int>(_deathClips.size()));
    _audioSource->PlayOneShot(_deathClips[static_cast<size_t>(i)]);
}

void Player::SetSpeedRun() {
    PlayerMovement* m = playerMovement.get();
    const PlayerCharacteristic* t = playerCharacteristics.get();
    if (!m || !t) return;
    // bounsSpeed is added, not multiplied: a default of 4 and a bounsSpeed of 1 give 5. Footsteps
    // reads the same currentMoveSpeed, so steps quicken too.
    m->currentMoveSpeed = bounsSpeed + t->PLAYER_DEFAULT_MOVE_SPEED;
    m->UpdateAnimationSpeed();
}

void Player::SetSpeedDefault() {
    PlayerMovement* m = playerMovement.get();
    const PlayerCharacteristic* t = playerCharacteristics.get();
    if (!m || !t) return;
    m->currentMoveSpeed = t->PLAYER_DEFAULT_MOVE_SPEED;
    m->UpdateAnimationSpeed();
}

void Player::ControllerState(bool value) {
    if (thisRealPlayer && _controller) _controller->SetEnabled(value);
}

void Player::TeleportPlayer(eng::Vec3 position) {
    ControllerState(false);
    Root().transform().SetPosition(position);
    // A bot walks on from where it now is, not along the path it had.
    if (auto* agent = Root().GetComponent<eng::NavMeshAgent>()) agent->Warp(position);
    ControllerState(true);
}

void Player::TeleportToTransform(eng::GameObject* point) {
    // A point that is not set makes GoToSell, GoToSeed and GoToGarden do nothing.
    if (!point) return;
    ControllerState(false);
    // Takes over the point's rotation as well, unlike TeleportPlayer, which keeps the current
    // facing.
    Root().transform().SetPositionAndRotation(point->transform().position(), point->transform().rotation());
    if (auto* agent = Root().GetComponent<eng::NavMeshAgent>()) agent->Warp(point->transform().position());
    ControllerState(true);
}

void Player::TeleportToSpawn() {
    PlayersManager* manager = Session::Of(*this).Get<PlayersManager>();
    if (!manager) return;
    eng::Vec3 min, max;
    if (!manager->SpawnBox(min, max)) return;
    const float x = eng::Random::Range(min.x, max.x);
    const float y = eng::Random::Range(min.y, max.y);
    const float z = eng::Random::Range(min.z, max.z);
    TeleportPlayer({x, y, z});
}

void Player::Respawn() {
    // A set checkpoint wins over the spawn box.
    if (!checkpoint) {
        TeleportToSpawn();
    } else {
        TeleportToTransform(checkpoint.get());
    }
}

}  // namespace game
