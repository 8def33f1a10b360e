/*
 * Drops, pushes and joins rigid bodies over a solid floor and checks where they end up. Bodies
 * begin kinematic and stay where their object is; the tests that need motion call
 * SetKinematic(false) and then step with Frame. The last test checks that world rays pass through
 * bodies and that disabling one takes it out of the count.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodySystem.h"

using eng::Rigidbody;
using eng::Vec3;

namespace {

class Bodies : public test::PhysicsFixture {
protected:
    // One unit thick and centred at -0.5, so the top is at y = 0 and a 0.5 body comes to rest with
    // its centre at 0.25.
    void SetUp() override { Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    Rigidbody* Body(const std::string& name, Vec3 at, Vec3 size = Vec3(0.5f)) {
        auto* b = Object(name, at)->AddComponent<Rigidbody>();
        b->size = size;
        return b;
    }
};

TEST_F(Bodies, KinematicFollowsItsObjectAndSimulatedFallsToRest) {
    Rigidbody* limb = Body("Limb", {0, 3, 0});
    Frame(30);
    EXPECT_FLOAT_EQ(limb->transform().position().y, 3.f) << "kinematic: stays where its object is";

    limb->SetKinematic(false);
    Frame(180);
    EXPECT_NEAR(limb->transform().position().y, 0.25f, 0.03f) << "simulated: lands on the floor";
    EXPECT_LT(glm::length(limb->velocity()), 0.1f);
}

TEST_F(Bodies, AnImpulseMovesOnlyASimulatedBody) {
    Rigidbody* limb = Body("Limb", {0, 0.26f, 0});
    limb->AddImpulse({10, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(limb->transform().position().x, 0.f);

    limb->SetKinematic(false);
    limb->AddImpulse({5, 0, 0});  // mass 1: 5 m/s
    EXPECT_NEAR(limb->velocity().x, 5.f, 1e-4f);
    Frame(10);
    // Ten frames at 5 m/s would cover about 0.83 m; the lower bound leaves room for slowing
    // against the floor.
    EXPECT_GT(limb->transform().position().x, 0.3f);
}

TEST_F(Bodies, PassThroughTriggersButNotSolids) {
    // Fills y = 1.5 to 2.5, right in the path of the fall. A body stopped by it would rest near
    // 2.75.
    Box("Zone", {0, 2, 0}, {4, 1, 4}, 0, true);
    Rigidbody* limb = Body("Limb", {0, 4, 0});
    limb->SetKinematic(false);
    Frame(180);
    EXPECT_NEAR(limb->transform().position().y, 0.25f, 0.03f);
}

TEST_F(Bodies, AJointHoldsTwoBodiesTogether) {
    Rigidbody* upper = Body("Upper", {0, 3, 0}, {0.2f, 0.6f, 0.2f});
    Rigidbody* lower = Body("Lower", {0, 2.4f, 0}, {0.2f, 0.6f, 0.2f});
    auto* joint = lower->gameObject().AddComponent<eng::CharacterJoint>();
    joint->connectedBody = upper;
    // The lower body's top is at 2.4 + 0.3 = 2.7, the same point as the upper one's bottom at 3 -
    // 0.3, so the joint starts out unstretched.
    joint->anchor = {0, 0.3f, 0};
    // The joint gets a frame with both bodies still kinematic before they are released together.
    Frame();
    upper->SetKinematic(false);
    lower->SetKinematic(false);
    lower->AddImpulse({3, 0, 0});
    Frame(120);
    const Vec3 top = lower->transform().TransformPoint({0, 0.3f, 0});
    const Vec3 bottom = upper->transform().TransformPoint({0, -0.3f, 0});
    EXPECT_LT(eng::Distance(top, bottom), 0.05f);
}

TEST_F(Bodies, NothingIsSteppedWhileAllAreKinematicAndRaysDoNotSeeBodies) {
    // Spans y = 2 to 4, between the ray's start at 10 and the floor, so a ray that could see
    // bodies would stop here.
    Rigidbody* limb = Body("Limb", {0, 3, 0}, Vec3(2.f));
    Frame();
    eng::RaycastHit hit;
    ASSERT_TRUE(world->Raycast({{0, 10, 0}, {0, -1, 0}}, hit, 100.f, eng::LayerMask::All()));
    EXPECT_EQ(hit.gameObject()->name(), "Floor");
    EXPECT_EQ(eng::RigidbodySystem::Of(scene)->bodyCount(), 1u);
    limb->SetEnabled(false);
    EXPECT_EQ(eng::RigidbodySystem::Of(scene)->bodyCount(), 0u);
}

}  // namespace
