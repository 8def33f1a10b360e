/*
 * Drives a jointed two-part body through death, lying and standing up. Death hands the body from
 * the animator and the capsule to physics; later the ragdoll helper moves the root to where the
 * hips lie, picks a stand-up state and gives control back to the animator. An animation event at
 * the end of that state reports that the character is up. The first test runs the whole cycle
 * through the player, the others call PlayStandingUp directly.
 */
#include "ActorsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Nickname.h"
#include "game/actors/RagdollHelper.h"

using eng::Vec3;

namespace {

// No transition leads into either stand-up, so they have to be started by name. Each lasts one
// second, then raises StandUpEnded at its end and leaves for Locomotion.
const char* kController = R"({
  "parameters": [{"name": "isDeath", "type": "bool"}],
  "states": [{"name": "Locomotion", "loop": true}, {"name": "ForwardStandUp", "length": 1},
             {"name": "BackStandUp", "length": 1}],
  "transitions": [{"from": "ForwardStandUp", "to": "Locomotion", "exitTime": 1},
                  {"from": "BackStandUp", "to": "Locomotion", "exitTime": 1}],
  "events": [{"state": "ForwardStandUp", "time": 1, "name": "StandUpEnded"},
             {"state": "BackStandUp", "time": 1, "name": "StandUpEnded"}]})";

// The player with a two-part body: hips and a torso on a joint.
class Limp : public test::ActorsFixture {
protected:
    void Extra() override {
        animator = root->AddComponent<eng::Animator>();
        animator->SetController(
            *eng::AnimatorController::FromJson(nlohmann::json::parse(kController), "test"));
        hips = scene->CreateObject("Hips", root);
        hips->transform().SetLocalPosition({0, 0.05f, 0});
        auto* h = hips->AddComponent<eng::Rigidbody>();
        h->size = {0.4f, 0.3f, 0.25f};
        h->mass = 10.f;
        torso = scene->CreateObject("Torso", hips);
        torso->transform().SetLocalPosition({0, 0.45f, 0});
        auto* t = torso->AddComponent<eng::Rigidbody>();
        t->size = {0.5f, 0.6f, 0.3f};
        t->mass = 10.f;
        auto* joint = torso->AddComponent<eng::CharacterJoint>();
        joint->connectedBody = h;
        // The anchor is in the torso's own space: 0.3 down is half its height of 0.6, its lower
        // face. With the torso's centre 0.45 above the hips, the joint sits at 0.45 - 0.3 = 0.15,
        // the top of the hips' box.
        joint->anchor = {0, -0.3f, 0};
        ragdoll = root->AddComponent<game::RagdollHelper>();
        ragdoll->_parent = root;
        ragdoll->_hipsBone = hips;
        ragdoll->_animator = animator;
        ragdoll->_groundLayer = eng::LayerMask::Layer(test::kGround);
        ragdoll->_player = player;
        player->animator = animator;
        player->ragdollHelper = ragdoll;
        eng::GameObject* name = scene->CreateObject("Name", root);
        player->_nicknameView = name->AddComponent<game::Nickname>();
    }
    void SetUp() override {
        ActorsFixture::SetUp();
        BuildWorld();
        // This is the collider that Death switches off and the stand-up switches on again.
        player->_controller = collider;
    }
    eng::Animator* animator = nullptr;
    eng::GameObject* hips = nullptr;
    eng::GameObject* torso = nullptr;
    game::RagdollHelper* ragdoll = nullptr;
};

TEST_F(Limp, DeathThrowsTheBodyAwayFromTheBlowAndItStandsUpThreeAndAHalfSecondsLater) {
    // The blow comes from negative x, so the push must carry the body towards positive x, which
    // the position checks below rely on.
    player->Death({-3, 0.9f, 0});
    EXPECT_TRUE(state->isRagdoll);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(player->_nicknameView->gameObject().activeSelf());
    StepSeconds(1.0);
    EXPECT_GT(hips->transform().position().x, 0.5f) << "pushed away from the blow";
    EXPECT_LT(hips->transform().position().y, 0.6f) << "fell to the ground";
    // The joint was made where the two met: 0.15 above the hips' centre.
    EXPECT_LT(eng::Distance(torso->transform().TransformPoint({0, -0.3f, 0}),
                            hips->transform().TransformPoint({0, 0.15f, 0})),
              0.05f)
        << "the joint holds";

    // With the first second this makes 3.6 seconds: just past the 3.5 of lying, yet well inside
    // the one-second stand-up, so the animator cannot have reached Locomotion.
    StepSeconds(2.6);
    EXPECT_FALSE(state->isRagdoll);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(player->_nicknameView->gameObject().activeSelf());
    // Either state will do, because the physics of the fall decides how the body comes to lie.
    EXPECT_TRUE(animator->IsInState("ForwardStandUp") || animator->IsInState("BackStandUp"));
    EXPECT_GT(Position().x, 0.5f) << "the root came to where the body lay";
    // Put on the ground under it, then the capsule stands up out of the ground.
    EXPECT_NEAR(Position().y, 0.91f, 0.05f) << "on the ground under it";
}

TEST_F(Limp, FaceUpAndFaceDownChooseTheirStandUpAndTheWayTheRootTurns) {
    struct Case {
        float hipsPitch;
        const char* state;
        float facingZ;  // of the root's forward after the stand-up starts
    };
    // The two pitches lie 10 degrees either side of -90, where the hips' up axis is level. Its
    // height component is about 0.17 at -80 and -0.17 at -100, so this small difference must flip
    // both the chosen state and the root's facing.
    const Case cases[] = {{-80.f, "ForwardStandUp", 1.f}, {-100.f, "BackStandUp", -1.f}};
    for (const Case& c : cases) {
        // The root starts out facing sideways, so a facing along z can only come from the
        // stand-up. It is turned before the hips, because they are its child and would be turned
        // along with it.
        root->transform().SetRotation(eng::Euler(0, 90, 0));
        hips->transform().SetRotation(eng::Euler(c.hipsPitch, 0, 0));
        // Moving or turning the root would carry the hips along, so PlayStandingUp has to restore
        // their world pose. These copies are taken just before the call to prove it.
        const Vec3 hipsAt = hips->transform().position();
        const eng::Quat hipsRot = hips->transform().rotation();
        ragdoll->PlayStandingUp(nullptr);
        EXPECT_TRUE(animator->IsInState(c.state)) << c.hipsPitch;
        EXPECT_NEAR(root->transform().forward().z, c.facingZ, 0.02f) << c.hipsPitch;
        EXPECT_LT(eng::Distance(hips->transform().position(), hipsAt), 1e-4f)
            << "the body stays where it lay";
        EXPECT_LT(eng::Angle(hips->transform().rotation(), hipsRot), 0.01f);
    }
}

TEST_F(Limp, TheStandUpsEndEventCallsBack) {
    int called = 0;
    ragdoll->PlayStandingUp([&] { ++called; });
    // The extra 0.1 second lets the event at the one-second mark fire and the transition finish; a
    // count of exactly 1 also rules out a repeated call.
    StepSeconds(1.1);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(animator->IsInState("Locomotion"));
}

}  // namespace
