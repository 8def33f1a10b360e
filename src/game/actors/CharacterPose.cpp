/*
 * Builds a complete pose for the parts on each late tick, starting from the rest pose captured at
 * creation, then writes it to the transforms. Since the angles are offsets from rest and not from
 * the last frame, they can't pile up. Only the cycle phase, the death tilt and the stand-up
 * snapshot carry over between ticks.
 */
#include "game/actors/CharacterPose.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kFallSeconds = 0.4f;

eng::Quat Pitch(float degrees) {
    return eng::Euler(degrees, 0.f, 0.f);
}
}  // namespace

eng::GameObject* CharacterPose::PartObject(int part) const {
    // The order must match the Part enum, whose values index this table and the pose arrays.
    const eng::Ref<eng::GameObject>* refs[kParts] = {&body, &hips, &torso, &head, &armL, &armR, &legL, &legR};
    return refs[part]->get();
}

void CharacterPose::Capture(std::array<Pose, kParts>& out) const {
    for (int i = 0; i < kParts; ++i) {
        // A part that isn't assigned keeps the entry `out` already had.
        if (const eng::GameObject* o = PartObject(i))
            out[i] = {o->transform().localPosition(), o->transform().localRotation()};
    }
}

void CharacterPose::OnCreate() {
    Capture(rest_);
}

float CharacterPose::Float(const char* name) const {
    const eng::Animator* a = animator.get();
    // A parameter the controller doesn't have reads as zero instead of being asked for.
    if (!a || !a->controller() || !a->controller()->FindParameter(name)) return 0.f;
    return a->GetFloat(name);
}

bool CharacterPose::Bool(const char* name) const {
    const eng::Animator* a = animator.get();
    if (!a || !a->controller() || !a->controller()->FindParameter(name)) return false;
    return a->GetBool(name);
}

void CharacterPose::OnLateTick() {
    eng::Animator* a = animator.get();
    // Limp: the limbs are the physics' until the animation is switched back on.
    if (!a || !a->isActiveAndEnabled()) {
        standing_ = false;
        return;
    }
    const float dt = eng::Time::deltaTime();
    const std::string& state = a->currentStateName();
    const bool standUp = state == "ForwardStandUp" || state == "BackStandUp";
    // Captured only on the first tick of a stand-up; doing it every tick would restart the blend
    // from a half-blended pose.
    if (standUp && !standing_) Capture(from_);
    standing_ = standUp;

    std::array<Pose, kParts> pose = rest_;
    if (standUp) {
        const float t = std::clamp(a->normalizedTime(), 0.f, 1.f);
        for (int i = 0; i < kParts; ++i) {
            pose[i].position = eng::Lerp(from_[i].position, rest_[i].position, t);
            pose[i].rotation = eng::Slerp(from_[i].rotation, rest_[i].rotation, t);
        }
        // Clears the death tilt, so the first walking tick after standing up begins upright.
        dying_ = 0.f;
    } else {
        const float magnitude = std::max(Float("Magnitude"), 0.f);
        // A missing pace must count as 1, because the 0 that Float returns would stop the cycle.
        const bool paced = a->controller() && a->controller()->FindParameter("MovementAnimationSpeed");
        const float pace = paced ? Float("MovementAnimationSpeed") : 1.f;
        const bool ladder = Bool("isLadder");
        const bool airborne = !Bool("isGrounded") && !ladder;
        const bool dying = Bool("isDeath");
        const bool pushed = Bool("isPushed");
        const bool carrying = Bool("isCarry");

        const float stride = std::min(magnitude, 1.f);
        // With the default 1.6 steps and a pace of 1, magnitude 1 gives 1.6 cycles a second and
        // magnitude 3 or more gives 2.88.
        phase_ += dt * kTau * stepsPerSecond * std::max(pace, 0.f) * (0.6f + 0.4f * std::min(magnitude, 3.f));
        if (phase_ > kTau) phase_ -= kTau;
        const float s = std::sin(phase_);
        const float swing = swingDegrees * stride;

        // Each arm swings against the leg on its own side.
        float armL = -s * swing, armR = s * swing, legL = s * swing, legR = -s * swing;
        float lean = 4.f * stride;
        if (airborne) {
            armL = armR = -150.f;
            legL = -35.f;
            legR = 20.f;
        } else if (ladder) {
            const float climb = std::sin(phase_) * 20.f * stride;
            armL = -160.f + climb;
            armR = -160.f - climb;
            legL = -40.f - climb;
            legR = -40.f + climb;
            lean = 0.f;
        }
        // Later cases override earlier ones: a push replaces the jump or climb arms, and carrying
        // on the ground replaces the push arms but keeps its backward lean.
        if (pushed) {
            lean = -20.f;
            armL = armR = -80.f;
        }
        if (carrying && !ladder && !airborne) armL = armR = -70.f;

        pose[ArmL].rotation = rest_[ArmL].rotation * Pitch(armL);
        pose[ArmR].rotation = rest_[ArmR].rotation * Pitch(armR);
        pose[LegL].rotation = rest_[LegL].rotation * Pitch(legL);
        pose[LegR].rotation = rest_[LegR].rotation * Pitch(legR);
        pose[Torso].rotation = rest_[Torso].rotation * Pitch(lean);
        // The absolute value lifts the hips twice per cycle, once for each step.
        pose[Hips].position.y += 0.04f * std::abs(s) * stride * (airborne || ladder ? 0.f : 1.f);

        // Tips over in 0.4 seconds and rises at the same rate: a 0.1 second tick adds 0.25, which
        // is 22.5 degrees.
        dying_ = std::clamp(dying_ + (dying ? dt : -dt) / kFallSeconds, 0.f, 1.f);
        pose[Body].rotation = rest_[Body].rotation * Pitch(-90.f * dying_);
        pose[Body].position.y += 0.25f * dying_;
    }
    for (int i = 0; i < kParts; ++i) {
        if (eng::GameObject* o = PartObject(i)) {
            o->transform().SetLocalPosition(pose[i].position);
            o->transform().SetLocalRotation(pose[i].rotation);
        }
    }
}

}  // namespace game
