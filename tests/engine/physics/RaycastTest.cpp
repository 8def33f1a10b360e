/*
 * Casts rays at small hand-placed scenes and checks which collider is hit, how far away, and what
 * is left out because of its distance, layer, trigger flag, enabled state or a bad ray. Most tests
 * build colliders with the fixture, call Frame once, and query through the static eng::Physics
 * calls, which are not told which world to use. Moves, layer changes and enabling are then checked
 * without another Frame, while a Destroy is followed by one. The last test runs in a scene that
 * has no PhysicsWorld.
 */
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/core/Camera.h"

using eng::LayerMask;
using eng::QueryTriggers;
using eng::Ray;
using eng::RaycastHit;
using eng::Vec3;

namespace {

// Distances come out of float transforms and square roots, so they are compared to within a
// thousandth of a unit, not exactly.
constexpr float kTol = 1e-3f;
// Targets are mostly placed on this axis, so an unscaled one-unit box centred at z = 5 is met at
// its front face, 4.5 away.
const Ray kAlongZ{Vec3(0.f), Vec3(0.f, 0.f, 1.f)};

class Raycast : public test::PhysicsFixture {};

// Each argument is evaluated once, into a local copy, and the do/while makes the macro one
// statement that can stand in an unbraced if. A failure prints the source text of the first
// argument.
#define EXPECT_VEC3_NEAR(a, b)               \
    do {                                     \
        const Vec3 a_ = (a), b_ = (b);       \
        EXPECT_NEAR(a_.x, b_.x, kTol) << #a; \
        EXPECT_NEAR(a_.y, b_.y, kTol) << #a; \
        EXPECT_NEAR(a_.z, b_.z, kTol) << #a; \
    } while (0)

TEST_F(Raycast, HitsTheNearestOfTwoBoxesWithPointNormalAndDistance) {
    auto* far = Box("Far", {0, 0, 10});  // created first, so creation order cannot pick the winner
    auto* near = Box("Near", {0, 0, 5});
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.gameObject(), &near->gameObject());
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
    EXPECT_VEC3_NEAR(hit.point, Vec3(0, 0, 4.5f));
    EXPECT_VEC3_NEAR(hit.normal, Vec3(0, 0, -1));

    // From the other side the far box is the nearer one, and the normal faces the other way.
    ASSERT_TRUE(eng::Physics::Raycast(Ray{{0, 0, 20}, {0, 0, -1}}, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.collider, far);
    // The far box ends at z = 10.5, and 20 - 10.5 = 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, kTol);
    EXPECT_VEC3_NEAR(hit.normal, Vec3(0, 0, 1));
}

TEST_F(Raycast, StopsAtMaxDistance) {
    Box("Near", {0, 0, 5});
    Frame();
    RaycastHit hit;
    // The front face is at 4.5, so a reach of 4.4 falls just short and 4.6 just gets there.
    // Infinity is a valid reach; zero and negative ones find nothing.
    EXPECT_FALSE(eng::Physics::Raycast(kAlongZ, hit, 4.4f, LayerMask::All()));
    EXPECT_EQ(hit.collider, nullptr);  // cleared on a miss
    EXPECT_TRUE(eng::Physics::Raycast(kAlongZ, hit, 4.6f, LayerMask::All()));
    EXPECT_TRUE(
        eng::Physics::Raycast(kAlongZ, hit, std::numeric_limits<float>::infinity(), LayerMask::All()));
    EXPECT_FALSE(eng::Physics::Raycast(kAlongZ, hit, 0.f, LayerMask::All()));
    EXPECT_FALSE(eng::Physics::Raycast(kAlongZ, hit, -5.f, LayerMask::All()));
}

TEST_F(Raycast, RespectsTheLayerMask) {
    Box("Near", {0, 0, 5}, Vec3(1.f), 3);
    Box("Far", {0, 0, 10}, Vec3(1.f), 5);
    Frame();
    struct Case {
        LayerMask mask;
        const char* expect;  // nullptr: no hit
    };
    // Both boxes lie on the ray, Near on layer 3 and Far on layer 5, so a masked-out Near must let
    // the ray through to Far instead of blocking it.
    const Case cases[] = {
        {LayerMask::All(), "Near"},
        {LayerMask::FromLayers({3, 5}), "Near"},
        {LayerMask::FromLayers({5}), "Far"},
        {~LayerMask::Layer(3), "Far"},
        {LayerMask::FromLayers({0, 7}), nullptr},
        {LayerMask::None(), nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = eng::Physics::Raycast(kAlongZ, hit, 100.f, c.mask);
        // An ASSERT, because the name check below goes through hit.gameObject() and needs a real
        // hit.
        ASSERT_EQ(got, c.expect != nullptr) << "mask " << c.mask.value;
        if (c.expect) {
            EXPECT_EQ(hit.gameObject()->name(), c.expect) << "mask " << c.mask.value;
        }
    }
    // The layer is read when the ray is cast, not when the collider joined.
    scene.Find("Far")->SetLayer(7);
    RaycastHit hit;
    // Far has moved to layer 7 and Near is on 3, so nothing is left on layer 5. No Frame runs in
    // between.
    EXPECT_FALSE(eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::FromLayers({5})));
}

TEST_F(Raycast, IgnoresTriggersUnlessAsked) {
    auto* volume = Box("Volume", {0, 0, 5}, Vec3(1.f), 0, true);
    auto* wall = Box("Wall", {0, 0, 10});
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.collider, wall);
    // The same ray now stops at the trigger, which shows that the first cast passed through the
    // volume and did not simply miss it.
    ASSERT_TRUE(world->Raycast(kAlongZ, hit, 100.f, LayerMask::All(), QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, volume);
}

TEST_F(Raycast, FindsCollidersWhereTheyAreNowWithoutAFrame) {
    auto* box = Box("Box", {0, 0, 5});
    Frame();
    box->transform().SetPosition({10, 0, 0});  // moved after the frame's sync
    RaycastHit hit;
    // The old place has to be empty as well as the new one filled: a stale copy of the box at z =
    // 5 would be hit here.
    EXPECT_FALSE(eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::All()));
    ASSERT_TRUE(eng::Physics::Raycast(Ray{Vec3(0.f), {1, 0, 0}}, hit, 100.f, LayerMask::All()));
    EXPECT_NEAR(hit.distance, 9.5f, kTol);

    // A collider added this frame is found at once too.
    auto* fresh = Box("Fresh", {0, 0, 3});
    ASSERT_TRUE(eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.collider, fresh);
}

TEST_F(Raycast, FollowsParentPositionRotationScaleAndCenter) {
    eng::GameObject* parent = Object("Parent", {0, 0, 0});
    eng::GameObject* child = Object("Child", {0, 0, 0}, parent);
    // With the parent still at the origin the box's centre is at z = -2 + 1 = -1, behind the ray's
    // start, so the hits below depend on the parent's later moves being followed.
    child->transform().SetLocalPosition({0, 0, -2});
    auto* box = child->AddComponent<eng::BoxCollider>();
    box->center = {0, 0, 1};  // local, so it scales with the object
    Frame();

    // Parent at z = 10 with scale 2: the child sits at z = 6, its centre at z = 8, its half size is 1.
    parent->transform().SetPosition({0, 0, 10});
    parent->transform().SetLocalScale(2.f);
    RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 7.f, kTol);

    // A quarter turn of the parent about Y swings the child to +X of it.
    parent->transform().SetLocalScale(1.f);
    parent->transform().SetEulerAngles({0, 90, 0});
    EXPECT_FALSE(eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::All()));
    // In the parent's space the box's centre is the child's -2 plus the collider's own +1. The
    // turn puts it one unit to the side of the parent at z = 10, so a ray along Z at that x meets
    // the face at 9.5.
    const Vec3 boxCentre = parent->transform().TransformPoint({0, 0, -1});
    ASSERT_TRUE(eng::Physics::Raycast(Ray{{boxCentre.x, 0, 0}, {0, 0, 1}}, hit, 100.f, LayerMask::All()));
    EXPECT_NEAR(hit.distance, 9.5f, kTol);

    // Rotating the box itself 45 degrees about Y puts an edge forward: sqrt(0.5) nearer.
    parent->transform().SetEulerAngles({0, 0, 0});
    // No Refresh call follows the new centre. The object turns as well, and a collider that has
    // moved is read again with its current fields.
    box->center = Vec3(0.f);
    child->transform().SetLocalEulerAngles({0, 45, 0});
    ASSERT_TRUE(eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::All()));
    // The child is at z = 10 - 2 = 8 and half the diagonal of a unit square is about 0.707, so the
    // edge is met at about 7.293.
    EXPECT_NEAR(hit.distance, 8.f - std::sqrt(0.5f), kTol);
}

TEST_F(Raycast, SphereAndCapsuleSizesFollowScale) {
    auto* sphere = Sphere("Sphere", {0, 0, 5}, 0.5f);
    // The radius becomes 0.5 x 3 = 1.5 in every direction, even along Z where the scale is 1, so
    // the hit is at 5 - 1.5 = 3.5.
    sphere->transform().SetLocalScale(Vec3(1, 3, 1));  // the largest axis scales the radius
    auto* capsule = Object("Capsule", {0, 0, 20})->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 4.f;
    capsule->direction = 0;  // lying along X, from x = -2 to 2
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 3.5f, kTol);

    struct Case {
        float x;
        float distance;  // < 0: miss
    };
    // The height includes the round ends, so the straight part stops at x = 1.5. At x = 1.8 the
    // ray is 0.3 from the end cap's centre line and meets the surface sqrt(0.25 - 0.09) = 0.4
    // before z = 20; at 2.1 it is past the tip.
    const Case cases[] = {{0.f, 19.5f}, {1.4f, 19.5f}, {1.8f, 20.f - 0.4f}, {2.1f, -1.f}};
    for (const Case& c : cases) {
        // Starting at z = 10 puts the sphere behind the ray. The table measures from z = 0, hence
        // the 10 taken off the expected distance.
        const bool got = eng::Physics::Raycast(Ray{{c.x, 0, 10}, {0, 0, 1}}, hit, 100.f, LayerMask::All());
        ASSERT_EQ(got, c.distance >= 0.f) << "x " << c.x;
        if (got) {
            EXPECT_EQ(hit.collider, capsule);
            EXPECT_NEAR(hit.distance, c.distance - 10.f, kTol) << "x " << c.x;
        }
    }
}

TEST_F(Raycast, MissesDisabledDeactivatedAndDestroyedColliders) {
    auto* near = Box("Near", {0, 0, 5});
    auto* far = Box("Far", {0, 0, 10});
    Frame();
    RaycastHit hit;
    // Turns a miss into null, so each step below is a single comparison. It casts afresh on every
    // call and never reuses an earlier hit.
    auto first = [&] {
        return eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::All()) ? hit.collider : nullptr;
    };

    // Disabling and deactivating count for the very next ray, with no Frame in between, and both
    // can be undone the same way.
    near->SetEnabled(false);
    EXPECT_EQ(first(), far);
    near->SetEnabled(true);
    EXPECT_EQ(first(), near);

    near->gameObject().SetActive(false);
    EXPECT_EQ(first(), far);
    near->gameObject().SetActive(true);
    EXPECT_EQ(first(), near);

    scene.Destroy(&near->gameObject());
    Frame();
    EXPECT_EQ(first(), far);
    scene.Destroy(far);  // the component alone
    Frame();
    EXPECT_EQ(first(), nullptr);
    // The colliders have left the world altogether; they are not merely skipped by rays.
    EXPECT_EQ(world->colliderCount(), 0u);
}

TEST_F(Raycast, ARayStartingInsideAColliderPassesThroughIt) {
    // This box reaches from -2 to 2 on each axis, so the ray starts inside it and leaves through z
    // = 2 without that face being reported.
    Box("Around", {0, 0, 0}, Vec3(4.f));
    auto* wall = Box("Wall", {0, 0, 10});
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(kAlongZ, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.collider, wall);
}

TEST_F(Raycast, BadRaysHitNothing) {
    Box("Box", {0, 0, 5});
    Frame();
    RaycastHit hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each cast spoils one input: a zero direction cannot be normalised, and NaN makes every
    // ordered comparison false, so an ordinary range check may not stop it.
    EXPECT_FALSE(eng::Physics::Raycast(Ray{Vec3(0.f), Vec3(0.f)}, hit, 100.f, LayerMask::All()));
    EXPECT_FALSE(eng::Physics::Raycast(Ray{Vec3(nan), {0, 0, 1}}, hit, 100.f, LayerMask::All()));
    EXPECT_FALSE(eng::Physics::Raycast(kAlongZ, hit, nan, LayerMask::All()));
    // A direction that is not unit length is normalised, so distances stay in world units.
    ASSERT_TRUE(eng::Physics::Raycast(Ray{Vec3(0.f), {0, 0, 2}}, hit, 100.f, LayerMask::All()));
    // Without normalising, the ray would reach the face at parameter 2.25, half the true distance.
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
}

TEST_F(Raycast, FromACameraThroughTheScreenCentre) {
    eng::GameObject* camObject = Object("Camera", {5, 1, -5});
    auto* camera = camObject->AddComponent<eng::Camera>();
    camObject->transform().LookAt({0, 1, 0});
    auto* target = Sphere("Target", {0, 1, 0}, 1.f);
    // About 4.2 units off the line from the camera to the target, so it must not be picked.
    Sphere("Aside", {3, 1, 3}, 1.f);
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(*camera, camera->screenSize * 0.5f, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.collider, target);
    // The camera is 5 away from the target in both x and z, so the centres are sqrt(50), about
    // 7.07, apart and the surface is one radius nearer.
    EXPECT_NEAR(hit.distance, std::sqrt(50.f) - 1.f, kTol);
    // The screen's corner looks past it.
    EXPECT_FALSE(eng::Physics::Raycast(*camera, eng::Vec2(0.f), hit, 100.f, LayerMask::All()));
}

TEST(RaycastWithoutWorld, FindsNothingAndCollidersWarnOnce) {
    eng::Log::SetPrinting(false);
    // Lines logged by earlier tests would otherwise be counted below.
    eng::Log::Clear();
    eng::Scene scene;
    auto* box = scene.CreateObject("Box")->AddComponent<eng::BoxCollider>();
    scene.CreateObject("Box2")->AddComponent<eng::BoxCollider>();
    scene.Step(1.0 / 60);
    EXPECT_FALSE(box->inWorld());
    RaycastHit hit;
    // The ray points straight at both boxes, so only the lack of a world can make it miss.
    EXPECT_FALSE(eng::Physics::Raycast(Ray{{0, 0, -5}, {0, 0, 1}}, hit));
    EXPECT_TRUE(eng::Physics::OverlapSphere(Vec3(0.f), 10.f).empty());
    int warnings = 0;
    for (const auto& line : eng::Log::Lines())
        warnings += line.text.find("no PhysicsWorld") != std::string::npos;
    EXPECT_EQ(warnings, 1);  // once per run, not once per collider
    eng::Log::SetPrinting(true);
}

}  // namespace
