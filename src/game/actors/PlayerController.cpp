#include "game/actors/PlayerController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerCharacteristic.h"
#include "game/actors/PlayerMovement.h"
#include "game/actors/PlayerState.h"
#include "game/core/Session.h"
#include "game/interaction/InputsManager.h"
#include "game/world/WorldCharacteristic.h"

namespace game {

namespace {

constexpr float kLadderEyeRadius = 0.75f;
constexpr float kClimbSpeed = 4.f;
constexpr float kTurnRate = 20.f;
// The gamepad's right stick turns the view at this share of the sensitivity, held or not.
constexpr float kStickLookShare = 1.f;
// The frame length the mouse look is tuned for.
constexpr float kMouseFrameSeconds = 1.f / 60.f;

// Tests the squared length, so vectors shorter than about 1e-5 count as no input.
bool Zero(eng::Vec3 v) {
    return glm::dot(v, v) < 1e-10f;
}

// The host's approximate float equality, against zero.
bool ApproximatelyZero(float a) {
    // For a non-zero value the first term is a millionth of that value, so the limit that matters
    // is 8 * FLT_MIN. Push can still rely on this test because CorrectionVelocity clamps to
    // exactly 0.
    return std::abs(a) < std::max(1e-6f * std::abs(a), 8.f * FLT_MIN);
}

// Measures the angle from +z towards +x: (1, 0, 0) gives 90, and (-1, 0, 0) gives -90, which
// becomes 270.
float YawOf(eng::Vec3 v) {
    float yaw = glm::degrees(std::atan2(v.x, v.z));
    if (yaw < 0.f) yaw += 360.f;
    return yaw;
}

}  // namespace

void PlayerController::OnCreate() {
    inputs_ = GetComponent<InputsManager>();
    player_ = GetComponent<Player>();
    movement_ = GetComponent<PlayerMovement>();
    state_ = GetComponent<PlayerState>();
    tuning_ = GetComponent<PlayerCharacteristic>();
    collider_ = GetComponent<eng::CharacterCollider>();
    audio_ = GetComponent<eng::AudioSource>();
    world_ = scene().FindObjectOfType<WorldCharacteristic>(true);
    // A missing part is logged but the component stays alive, hence the null tests in the methods
    // below. The audio source is left out because DefaultJumpVisual works without one.
    if (!inputs_ || !player_ || !movement_ || !state_ || !tuning_ || !collider_ || !world_) {
        eng::Log::Error("player controller on '{}' misses{}{}{}{}{}{}{}", gameObject().name(),
                        inputs_ ? "" : " InputsManager", player_ ? "" : " Player",
                        movement_ ? "" : " PlayerMovement", state_ ? "" : " PlayerState",
                        tuning_ ? "" : " PlayerCharacteristic", collider_ ? "" : " CharacterCollider",
                        world_ ? "" : " WorldCharacteristic");
    }
}

void PlayerController::OnStart() {
    currentJumpCount = defaultJumpCount;
}

float PlayerController::GravityValue() const {
    const WorldCharacteristic* w = world_.get();
    return w ? w->WORLD_GRAVITY : 9.81f;
}

void PlayerController::SetFloat(const char* name, float v) {
    if (player_ && player_->animator) player_->animator->SetFloat(name, v);
}
void PlayerController::SetBool(const char* name, bool v) {
    if (player_ && player_->animator) player_->animator->SetBool(name, v);
}
void PlayerController::SetTrigger(const char* name) {
    if (player_ && player_->animator) player_->animator->SetTrigger(name);
}

void PlayerController::OnTick() {
    if (!state_ || !movement_ || !inputs_) return;
    const float dt = eng::Time::deltaTime();
    movement_->direction = {inputs_->inputDirection.x, 0.f, inputs_->inputDirection.y};
    SetFloat("Magnitude", glm::length(movement_->direction));
    SetBool("isWalking", state_->isWalking);
    Gravity();
    if (!state_->isRagdoll) {
        // The early return skips the final Move, so a dead character that is not a ragdoll is not
        // carried by the velocity Gravity has just updated.
        if (state_->isDeath) {
            NullPlayerState();
            return;
        }
        // A pushed character ignores jumps, ladders and walking, yet the Move below still applies
        // its velocity. The same holds for a ragdoll.
        if (!state_->isPushed) {
            Jump();
            CheckLadder();
            ClimbLadder();
            Movement();
        }
    }
    if (collider_) collider_->Move(velocity * dt);
}

void PlayerController::OnLateTick() {
    RotateCameraHandler();
    CameraRotation();
}

void PlayerController::Gravity() {
    // Both animator values are sent before the new ground test and velocity change, so they show
    // the state left by the previous tick.
    SetBool("isGrounded", state_->isGrounded);
    SetFloat("Velocity", velocity.y);
    state_->isGrounded = IsGrounded();
    // Returning here also skips CorrectionVelocity, so horizontal speed is not damped on a ladder.
    if (state_->onLadder) {
        velocity.y = 0.f;
        return;
    }
    CorrectionVelocity();
    if (state_->isGrounded) {
        // Only downward speed is cleared. A fresh jump keeps its upward speed even while the
        // ground sphere still touches the floor.
        if (velocity.y < 0.f) velocity.y = 0.f;
    } else if (velocity.y > _maxGravity) {
        // The limit is tested before the subtraction, so the fall may pass it by one step: with
        // gravity 9.81 at 60 ticks per second, -29.9 becomes about -30.06 and then stays.
        velocity.y -= GravityValue() * eng::Time::deltaTime();
    }
}

// Besides answering, a hit refills the jump count, so calling this has an effect on Jump. The
// sphere sits _grondYOffset below the position and is 0.05 narrower than the collider, which keeps
// it from touching walls the collider merely rests against.
bool PlayerController::IsGrounded() {
    const float radius = (collider_ ? collider_->radius : 0.5f) - 0.05f;
    const eng::Vec3 center = transform().position() - eng::Vec3(0.f, _grondYOffset, 0.f);
    for (const eng::Collider* hit : eng::Physics::OverlapSphere(center, radius, _groundLayer)) {
        // Triggers cannot be stood on, and without the second test the character's own collider
        // could count as ground.
        if (hit->isTrigger || &hit->gameObject() == &gameObject()) continue;
        currentJumpCount = defaultJumpCount;
        return true;
    }
    return false;
}

void PlayerController::CorrectionVelocity() {
    // Horizontal drag is half of gravity: at 9.81 the speed drops by 4.905 per second, or about
    // 0.082 in a tick of 1/60 second. The clamps below stop at 0, so a speed of 0.05 ends at 0
    // instead of changing sign.
    const float step = 0.5f * GravityValue() * eng::Time::deltaTime();
    for (float* c : {&velocity.x, &velocity.z}) {
        if (*c > 0.f) {
            *c = std::max(*c - step, 0.f);
        } else if (*c < 0.f) {
            *c = std::min(*c + step, 0.f);
        }
    }
}

void PlayerController::Jump() {
    if (!inputs_) return;
    // A gamepad's north button jumps as Space does (the south one uses, as E).
    if (eng::Input::GetKeyDown(eng::Key::GamepadNorth)) inputs_->jump = true;
    if (!inputs_->jump) return;
    if (defaultJumpCount > 1) {
        if (currentJumpCount >= 2) {
            eng::Log::Info("Default Jump!");
            SetJump(jumpStrength, true);
        } else if (currentJumpCount == 1) {
            eng::Log::Info("Last Jump!");
            DefaultJumpVisual(true);
            SetJump(jumpStrength, true);
        }
    } else if (currentJumpCount >= 1) {
        SetJump(jumpStrength, true);
        DefaultJumpVisual(false);
    }
    inputs_->jump = false;
}

void PlayerController::SetJump(float force, bool minusJump) {
    SetTrigger("Jump");
    // The speed is sqrt(gravity * force), so the rise is about force / 2 whatever the gravity:
    // 9.81 and 10 give about 9.9 units per second and a height near 5. The max keeps a negative
    // product out of the square root.
    const float speed = std::sqrt(std::max(GravityValue() * force, 0.f));
    // A jump off a ladder returns by the other path and costs nothing from the count.
    if (!state_->onLadder) {
        if (minusJump) --currentJumpCount;
        velocity.y = speed;
        return;
    }
    // Off a ladder the jump goes up and away from it.
    eng::Vec3 dir = transform().up() - transform().forward();
    const float length = glm::length(dir);
    dir = length > 1e-5f ? dir / length : eng::Vec3(0.f);
    velocity = dir * speed;
}

void PlayerController::DefaultJumpVisual(bool playJumpParticle) {
    if (audio_ && _jumpUpClip) audio_->PlayOneShot(_jumpUpClip);
    if (playJumpParticle && _jumpParticle) {
        // The effect plays each time its object comes on.
        _jumpParticle->SetActive(false);
        _jumpParticle->SetActive(true);
        ++jumpParticlePlays_;
    }
}

// Finds a ladder around the eye point, falling back to the character's own position, and turns the
// character to it. With no live hit the ladder flags and target are cleared, which is how walking
// or climbing out of reach ends the climb.
void PlayerController::CheckLadder() {
    const float dt = eng::Time::deltaTime();
    const eng::Vec3 eye = _ladderEye ? _ladderEye->transform().position() : transform().position();
    const auto hits = eng::Physics::OverlapSphere(eye, kLadderEyeRadius, _ladderLayer);
    bool any = false;
    for (eng::Collider* hit : hits) {
        if (!hit->alive()) continue;
        any = true;
        state_->onLadder = true;
        currentJumpCount = defaultJumpCount;
        eng::GameObject* ladder = &hit->gameObject();
        // Sideways speed is dropped only on reaching a different ladder. Clearing it on each tick
        // would also cancel the sideways part of a jump off the ladder.
        if (!_ladderTarget || _ladderTarget.get() != ladder) {
            velocity.x = 0.f;
            velocity.z = 0.f;
            _ladderTarget = ladder;
        }
        break;
    }
    if (!any) {
        _ladderTarget.reset();
        state_->onLadder = false;
        state_->isClimbing = false;
    }
    if (state_->onLadder) {
        if (const eng::GameObject* target = _ladderTarget.get()) {
            eng::Vec3 to = target->transform().position() - transform().position();
            // Flattening the offset makes the turn purely horizontal, so a ladder whose origin is
            // higher or lower does not tilt the character. A ladder straight above or below leaves
            // no direction, and the turn is skipped.
            to.y = 0.f;
            if (glm::length(to) > 1e-5f) {
                const eng::Quat want = eng::LookRotation(glm::normalize(to));
                transform().SetRotation(eng::Slerp(transform().rotation(), want, dt * kTurnRate));
            }
        }
        // _useLadder still holds the previous tick's value here, so the trigger fires on entry and
        // not on each tick of the climb.
        if (!_useLadder) SetTrigger("goLadder");
    }
    // Stored before the step-off below. Someone holding back at the foot of the ladder is found by
    // the sphere again next tick, and this order keeps that from firing the entry trigger again.
    _useLadder = state_->onLadder;
    if (state_->isGrounded && state_->onLadder && inputs_->inputDirection.y <= -0.1f) {
        eng::Log::Info("Спустились с лестницы");
        // Clearing the flag in this tick makes ClimbLadder do nothing and lets Movement walk the
        // character away.
        state_->onLadder = false;
    }
    SetBool("isLadder", state_->onLadder);
}

void PlayerController::ClimbLadder() {
    if (!state_->onLadder) return;
    // Climbing bypasses velocity, whose y Gravity holds at 0 on a ladder. Full forward input
    // climbs 4 units per second, and back input descends.
    const eng::Vec3 climb = eng::kUp * inputs_->inputDirection.y * kClimbSpeed;
    state_->isClimbing = !Zero(climb);
    if (collider_) collider_->Move(climb * eng::Time::deltaTime());
}

void PlayerController::Turn(float yawDegrees, float dt) {
    // Covers a share of the remaining angle per tick, about a third at 60 ticks per second (20 /
    // 60), so the turn starts fast and eases out.
    transform().SetRotation(
        eng::Slerp(transform().rotation(), eng::Euler(0.f, yawDegrees, 0.f), dt * kTurnRate));
}

void PlayerController::Movement() {
    if (state_->onLadder) return;
    const float dt = eng::Time::deltaTime();
    const eng::Vec3 direction = movement_->direction;
    if (!state_->canMove || Zero(direction)) {
        state_->isWalking = false;
        state_->isRunning = false;
        return;
    }
    // A gamepad runs while its left stick is pressed in (the shoulders choose quick slots).
    const bool run = inputs_->run || eng::Input::GetKey(eng::Key::GamepadLeftStick);
    float speed;
    if (OnlyRun) {
        state_->isRunning = true;
        speed = movement_->currentMoveSpeed * 6.f;
    } else {
        state_->isWalking = !run;
        state_->isRunning = run;
        speed = movement_->currentMoveSpeed * (run ? 6.f : 3.f);
    }
    const float cameraYaw = _camera ? _camera->transform().eulerAngles().y : 0.f;
    const float heading = YawOf(direction) + cameraYaw;
    Turn(heading, dt);
    const eng::Vec3 forward = eng::Euler(0.f, heading, 0.f) * eng::kForward;
    if (collider_) collider_->Move(forward * speed * dt);
}

void PlayerController::NullPlayerState() {
    state_->isRunning = false;
    state_->onLadder = false;
    state_->isClimbing = false;
}

void PlayerController::PushPlayer(eng::Vec3 pushDirection, float force, eng::Vec3 pushPoint) {
    // A second push is ignored until the running one ends, so two routines never compete for the
    // velocity and the flag.
    if (!state_ || state_->isPushed) return;
    // Leaving the ladder matters here: with onLadder set, Gravity would return before its damping
    // and the push would not wear off.
    NullPlayerState();
    StartRoutine(Push(pushDirection, force, pushPoint));
}

eng::Routine PlayerController::Push(eng::Vec3 direction, float force, eng::Vec3 point) {
    state_->isPushed = true;
    SetBool("isPushed", true);
    SetTrigger("Push");
    // Half the force goes upwards: force 10 along x gives (10, 5, 0). At gravity 9.81 the 10 wears
    // off in about 2 seconds.
    velocity = {direction.x * force, 0.5f * force, direction.z * force};
    bool stoppedX = false, stoppedZ = false;
    for (bool first = true;; first = false) {
        // The first pass is exempt, so even a push without horizontal force lasts until the next
        // frame. Each axis is remembered once it has stopped, and the push ends when both have.
        if (!first && stoppedX && stoppedZ) break;
        stoppedX = stoppedX || ApproximatelyZero(velocity.x);
        stoppedZ = stoppedZ || ApproximatelyZero(velocity.z);
        const eng::Vec3 p = transform().position();
        const float yaw = glm::degrees(std::atan2(point.x - p.x, point.z - p.z));
        Turn(yaw, eng::Time::deltaTime());
        co_await eng::NextFrame{};
    }
    eng::Log::Info("PushEnd");
    state_->isPushed = false;
    SetBool("isPushed", false);
}

void PlayerController::RotateCameraHandler() {
    if (!tuning_ || !inputs_) return;
    const float dt = eng::Time::deltaTime();
    const float k = tuning_->CAMERA_SENSITIVITY * dt;
    if (inputs_->screenClamped) {
        const bool desktop = Session::Of(*this).desktop;
        const float vertical =
            desktop ? eng::Input::GetAxisRaw("Mouse Y") : eng::Input::GetScreenAxis("LookY");
        const float horizontal =
            desktop ? eng::Input::GetAxisRaw("Mouse X") : eng::Input::GetScreenAxis("LookX");
        // The mouse's motion is already the frame's own: weighed by the frame's length as well, one
        // slow frame turned the view many times further and threw it to its pitch limit. It turns
        // as it would at 60 frames a second, whatever the rate; the touch pad's axes are per second.
        const float look = desktop ? tuning_->CAMERA_SENSITIVITY * kMouseFrameSeconds : k;
        // The frame the right button goes down also carries the pointer's way to where it was
        // pressed (a click far from the last position threw the view to its pitch limit): a drag
        // starts counting from the frame after.
        const bool dragStarts = desktop && eng::Input::GetMouseButtonDown(1);
        if (!dragStarts) {
            _xRotation -= vertical * look;
            _yRotation += horizontal * look;
        }
    }
    // A gamepad's right stick looks around without a button held, as players of pads expect.
    _xRotation -= eng::Input::GetAxisRaw("Gamepad Look Y") * k * kStickLookShare;
    _yRotation += eng::Input::GetAxisRaw("Gamepad Look X") * k * kStickLookShare;
}

void PlayerController::CameraRotation() {
    // The clamped value is stored back, so input beyond a limit does not pile up and the view
    // answers at once when the player reverses.
    _xRotation = std::clamp(_xRotation, -30.f, 70.f);
    if (_playerCenter) _playerCenter->transform().SetRotation(eng::Euler(_xRotation, _yRotation, 0.f));
}

}  // namespace game
