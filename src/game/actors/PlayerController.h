#pragma once
// The real player's frame logic: walking and running relative to the camera's heading, gravity with
// a fall-speed limit, the ground test, single or multiple jumps, ladders climbed with forward/back,
// a decaying knock-back, and the look input that turns the camera pivot (after every tick).
#include <boost/describe/class.hpp>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"

namespace eng {
class Animator;
class AudioSource;
class CharacterCollider;
}  // namespace eng

namespace game {

class InputsManager;
class Player;
class PlayerCharacteristic;
class PlayerMovement;
class PlayerState;
class WorldCharacteristic;

class PlayerController : public eng::Component {
public:
    bool OnlyRun = false;
    eng::Ref<eng::GameObject> _camera;
    eng::Ref<eng::GameObject> _playerCenter;
    float _xRotation = 0.f;
    float _yRotation = 0.f;
    eng::Vec3 velocity{0.f};
    float _grondYOffset = 0.9f;
    float _maxGravity = -30.f;
    eng::LayerMask _groundLayer = eng::LayerMask::All();
    float jumpStrength = 10.f;
    int defaultJumpCount = 1;
    int currentJumpCount = 1;
    eng::Ref<eng::GameObject> _jumpParticle;
    eng::Ref<eng::GameObject> _ladderEye;
    eng::LayerMask _ladderLayer = eng::LayerMask::None();
    bool _useLadder = false;
    eng::Ref<eng::GameObject> _ladderTarget;
    eng::AudioClipPtr _jumpUpClip;

    void Jump();
    void CheckLadder();
    void ClimbLadder();
    void Movement();
    void Gravity();
    void CorrectionVelocity();
    bool IsGrounded();
    void SetJump(float force, bool minusJump);
    void DefaultJumpVisual(bool playJumpParticle);
    void SetJumpCount(int count) { defaultJumpCount = count; }
    void PushPlayer(eng::Vec3 pushDirection, float force, eng::Vec3 pushPoint);
    void NullPlayerState();
    void RotateCameraHandler();
    void CameraRotation();

    // How many times the jump particle was played (it has no other trace headless).
    int jumpParticlePlays() const { return jumpParticlePlays_; }

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnLateTick() override;

    BOOST_DESCRIBE_CLASS(PlayerController, (eng::Component),
                         (OnlyRun, _camera, _playerCenter, _xRotation, _yRotation, _grondYOffset, _maxGravity,
                          _groundLayer, jumpStrength, defaultJumpCount, _jumpParticle, _ladderEye,
                          _ladderLayer, _jumpUpClip),
                         (), ())

private:
    eng::Routine Push(eng::Vec3 direction, float force, eng::Vec3 point);
    void SetFloat(const char* name, float v);
    void SetBool(const char* name, bool v);
    void SetTrigger(const char* name);
    float GravityValue() const;
    void Turn(float yawDegrees, float dt);

    InputsManager* inputs_ = nullptr;
    Player* player_ = nullptr;
    PlayerMovement* movement_ = nullptr;
    PlayerState* state_ = nullptr;
    PlayerCharacteristic* tuning_ = nullptr;
    eng::CharacterCollider* collider_ = nullptr;
    eng::AudioSource* audio_ = nullptr;
    eng::Ref<WorldCharacteristic> world_;
    int jumpParticlePlays_ = 0;
};

}  // namespace game
