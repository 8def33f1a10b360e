#pragma once
// A character of the world, the user's or a bot: its name, its teleports and respawn, the limp-body
// death and the stand-up, and its speed changes. The real player also owns the character collider
// and the controller on its object.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/actors/Gender.h"

namespace eng {
class AudioSource;
class CharacterCollider;
}  // namespace eng

namespace game {

class Nickname;
class PlayerCharacteristic;
class PlayerController;
class PlayerMovement;
class PlayerState;
class RagdollHelper;

class Player : public eng::Component {
public:
    static constexpr float kDeathPush = 100.f;
    static constexpr float kStandUpDelay = 3.5f;

    eng::Ref<eng::GameObject> player;
    float bounsSpeed = 1.f;
    Gender gender = Gender::None;
    bool thisRealPlayer = false;
    eng::CharacterCollider* _controller = nullptr;
    eng::Ref<eng::Animator> animator;
    eng::Ref<PlayerState> playerState;
    eng::Ref<PlayerCharacteristic> playerCharacteristics;
    eng::Ref<PlayerMovement> playerMovement;
    PlayerController* playerController = nullptr;
    eng::Ref<RagdollHelper> ragdollHelper;
    eng::Ref<eng::GameObject> checkpoint;
    std::vector<eng::AudioClipPtr> _deathClips;
    eng::AudioSource* _audioSource = nullptr;
    eng::Ref<eng::GameObject> hand;
    std::string nickname;
    eng::Ref<Nickname> _nicknameView;

    void InitializationPlayer();
    void InitializationNickName();

    void Death(eng::Vec3 killObject);
    void EnableRagdoll();
    void StandUp();
    void PlayRandomDeathSound();

    void SetSpeedRun();
    void SetSpeedDefault();

    void TeleportPlayer(eng::Vec3 position);
    void TeleportToTransform(eng::GameObject* point);
    void TeleportToSpawn();
    void Respawn();
    void ControllerState(bool value);

    // The root the teleports move: `player`, or this object when none is authored.
    eng::GameObject& Root() const;
    bool standingUpPending() const { return standUpPending_; }

    void OnCreate() override;

    BOOST_DESCRIBE_CLASS(Player, (eng::Component),
                         (player, bounsSpeed, gender, thisRealPlayer, animator, playerState,
                          playerCharacteristics, playerMovement, ragdollHelper, checkpoint, _deathClips, hand,
                          nickname, _nicknameView),
                         (), ())

private:
    eng::Routine StandUpLater();
    bool standUpPending_ = false;
};

}  // namespace game
