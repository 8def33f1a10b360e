#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

using eng::LayerMask;
using eng::QueryTriggers;
using eng::RaycastHit;
using eng::Vec3;

namespace {

constexpr float kTol = 2e-3f;
const Vec3 kAlongZ{0.f, 0.f, 1.f};

class SphereCast : public test::PhysicsFixture {};

TEST_F(SphereCast, StopsWhereTheSphereFirstTouchesEvenBesideTheLine) {
    // A thin beam 0.3 off the line: a ray passes it, a sphere of 0.4 does not.
    Box("Beam", {0.35f, 0, 5}, {0.1f, 4.f, 0.1f});
    Box("Wall", {0, 0, 10}, {4.f, 4.f, 1.f});
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(eng::Ray{Vec3(0.f), kAlongZ}, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");

    ASSERT_TRUE(eng::Physics::SphereCast(Vec3(0.f), 0.4f, kAlongZ, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.gameObject()->name(), "Beam");
    // The centre stops where the sphere touches the beam's near edge: (0.3, 4.95) is 0.4 away.
    const float expected = 4.95f - std::sqrt(0.4f * 0.4f - 0.3f * 0.3f);
    EXPECT_NEAR(hit.distance, expected, kTol);

    // Straight at the wall's face: the centre stops one radius short of it.
    ASSERT_TRUE(eng::Physics::SphereCast({-1.5f, 0, 0}, 0.4f, kAlongZ, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    EXPECT_NEAR(hit.distance, 9.5f - 0.4f, kTol);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-2f);
}

TEST_F(SphereCast, KeepsToTheMaskAndToSolidColliders) {
    Box("Trigger", {0, 0, 3}, Vec3(1.f), 0, true);
    Box("OtherLayer", {0, 0, 5}, Vec3(1.f), 4);
    Box("Wanted", {0, 0, 8}, Vec3(1.f), 2);
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(eng::Physics::SphereCast(Vec3(0.f), 0.3f, kAlongZ, hit, 100.f,
                                         LayerMask::Layer(0) | LayerMask::Layer(2)));
    EXPECT_EQ(hit.gameObject()->name(), "Wanted");
    ASSERT_TRUE(eng::Physics::SphereCast(Vec3(0.f), 0.3f, kAlongZ, hit, 100.f, LayerMask::All(),
                                         QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject()->name(), "Trigger");
    // Short of everything: nothing, and the hit is cleared.
    EXPECT_FALSE(eng::Physics::SphereCast(Vec3(0.f), 0.3f, kAlongZ, hit, 2.f, LayerMask::All()));
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(SphereCast, ASphereThatStartsTouchingSomethingHitsItAtOnce) {
    Box("Beside", {0.6f, 0, 0}, Vec3(0.5f));
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(eng::Physics::SphereCast(Vec3(0.f), 0.4f, kAlongZ, hit, 10.f, LayerMask::All()));
    EXPECT_EQ(hit.gameObject()->name(), "Beside");
    EXPECT_EQ(hit.distance, 0.f);
    // A thinner sphere clears it and travels on.
    EXPECT_FALSE(eng::Physics::SphereCast(Vec3(0.f), 0.2f, kAlongZ, hit, 10.f, LayerMask::All()));
}

TEST_F(SphereCast, BadCastsHitNothing) {
    Box("Wall", {0, 0, 5});
    Frame();
    RaycastHit hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(eng::Physics::SphereCast(Vec3(0.f), 0.3f, Vec3(0.f), hit, 10.f, LayerMask::All()));
    EXPECT_FALSE(eng::Physics::SphereCast(Vec3(nan), 0.3f, kAlongZ, hit, 10.f, LayerMask::All()));
    EXPECT_FALSE(eng::Physics::SphereCast(Vec3(0.f), nan, kAlongZ, hit, 10.f, LayerMask::All()));
    EXPECT_FALSE(eng::Physics::SphereCast(Vec3(0.f), 0.3f, kAlongZ, hit, 0.f, LayerMask::All()));
}

}  // namespace
