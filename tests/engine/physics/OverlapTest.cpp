#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using eng::Collider;
using eng::LayerMask;
using eng::QueryTriggers;
using eng::Vec3;

namespace {

using Names = std::vector<std::string>;

class Overlap : public test::PhysicsFixture {
protected:
    std::vector<std::string> NamesOf(const std::vector<Collider*>& found) {
        std::vector<std::string> names;
        for (Collider* c : found) names.push_back(c->gameObject().name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A unit box at the origin (faces at +-0.5) against spheres of radius 1 placed around it.
TEST_F(Overlap, SphereAgainstBoxFacesEdgesAndCorners) {
    Box("Box", Vec3(0.f));
    Frame();
    struct Case {
        const char* what;
        Vec3 centre;
        bool found;
    };
    const float edge = 0.5f + 1.f / std::sqrt(2.f);    // sphere just touching an edge along the diagonal
    const float corner = 0.5f + 1.f / std::sqrt(3.f);  // ... or a corner
    const Case cases[] = {
        {"centre inside", Vec3(0.1f, 0.f, 0.f), true},
        {"face, overlapping", Vec3(1.45f, 0, 0), true},
        {"face, just apart", Vec3(1.55f, 0, 0), false},
        {"edge diagonal, overlapping", Vec3(edge - 0.02f, edge - 0.02f, 0), true},
        {"edge diagonal, apart (inside the AABB test)", Vec3(edge + 0.02f, edge + 0.02f, 0), false},
        {"corner diagonal, overlapping", Vec3(corner - 0.02f), true},
        {"corner diagonal, apart", Vec3(corner + 0.02f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::Physics::OverlapSphere(c.centre, 1.f).size(), c.found ? 1u : 0u) << c.what;
    }
    // A rotated box is tested as rotated: a quarter-diagonal turn brings a corner within reach.
    scene.Find("Box")->transform().SetEulerAngles({0, 45, 0});
    EXPECT_EQ(eng::Physics::OverlapSphere({1.55f, 0, 0}, 1.f).size(), 1u);
}

// A capsule lying along x (core from x = -0.5 to 0.5, radius 0.5) and a sphere of radius 0.5 on an
// object scaled by 2, against spheres of radius 1: just within reach and just beyond it.
TEST_F(Overlap, SphereAgainstCapsuleSidesAndCapsAndScaledSpheres) {
    auto* capsule = Object("Capsule", Vec3(0.f))->AddComponent<eng::CapsuleCollider>();
    capsule->direction = 0;
    auto* ball = Sphere("Ball", {0, 0, 20}, 0.5f);
    ball->transform().SetLocalScale(2.f);
    Frame();
    const float d = 1.f / std::sqrt(2.f);
    struct Case {
        const char* what;
        Vec3 centre;  // at a reach of 1.45 from the surface's core, or 1.55 when `found` is false
        bool found;
    };
    const Case cases[] = {
        {"capsule side", {0.3f, 1.45f, 0}, true},
        {"capsule side, apart", {0.3f, 1.55f, 0}, false},
        {"capsule cap end", {1.95f, 0, 0}, true},
        {"capsule cap end, apart", {2.05f, 0, 0}, false},
        {"capsule cap diagonal", {0.5f + 1.45f * d, 0, 1.45f * d}, true},
        {"capsule cap diagonal, apart (inside the box around it)", {0.5f + 1.55f * d, 0, 1.55f * d}, false},
        {"scaled sphere", {0, 1.95f, 20}, true},
        {"scaled sphere, apart", {0, 2.05f, 20}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::Physics::OverlapSphere(c.centre, 1.f).size(), c.found ? 1u : 0u) << c.what;
    }
}

TEST_F(Overlap, FindsExactlyTheCollidersInRangeOnTheMask) {
    Box("NearBox", {1, 0, 0}, Vec3(1.f), 3);                             // surface at x = 0.5
    Sphere("NearSphere", {0, 0, 2.5f}, 0.6f)->gameObject().SetLayer(3);  // surface at 1.9
    Box("FarBox", {0, 0, -4}, Vec3(1.f), 3);                             // surface at 3.5
    Box("OtherLayer", {-1, 0, 0}, Vec3(1.f), 4);
    Box("Volume", {0, 1.4f, 0}, Vec3(1.f), 3, true);  // surface at 0.9; triggers count by default
    auto* capsule = Object("Capsule", {0, -2.2f, 0})->AddComponent<eng::CapsuleCollider>();  // top at -1.2
    capsule->gameObject().SetLayer(3);
    Frame();

    EXPECT_EQ(NamesOf(eng::Physics::OverlapSphere(Vec3(0.f), 2.f, LayerMask::Layer(3))),
              (Names{"Capsule", "NearBox", "NearSphere", "Volume"}));
    EXPECT_EQ(NamesOf(eng::Physics::OverlapSphere(Vec3(0.f), 2.f, LayerMask::FromLayers({3, 4}),
                                                  QueryTriggers::Ignore)),
              (Names{"Capsule", "NearBox", "NearSphere", "OtherLayer"}));
    EXPECT_EQ(NamesOf(eng::Physics::OverlapSphere(Vec3(0.f), 1.f, LayerMask::All())),
              (Names{"NearBox", "OtherLayer", "Volume"}));
    EXPECT_EQ(NamesOf(eng::Physics::OverlapSphere(Vec3(0.f), 4.f, LayerMask::Layer(3))).size(), 5u);
    EXPECT_TRUE(eng::Physics::OverlapSphere(Vec3(0.f), 2.f, LayerMask::Layer(9)).empty());
    // Radius zero is a point test; a negative or non-finite radius finds nothing.
    EXPECT_EQ(NamesOf(eng::Physics::OverlapSphere({1, 0, 0}, 0.f)), (Names{"NearBox"}));
    EXPECT_TRUE(eng::Physics::OverlapSphere(Vec3(0.f), -1.f).empty());
    EXPECT_TRUE(eng::Physics::OverlapSphere(Vec3(0.f), std::nanf("")).empty());
}

TEST_F(Overlap, EachColliderOnceAndMovedOnesWhereTheyAreNow) {
    eng::GameObject* two = Object("Two", Vec3(0.f));
    two->AddComponent<eng::BoxCollider>();
    two->AddComponent<eng::SphereCollider>();
    auto* mover = Sphere("Mover", {10, 0, 0}, 0.5f);
    Frame();
    EXPECT_EQ(eng::Physics::OverlapSphere(Vec3(0.f), 1.f).size(), 2u);  // one per collider, not per contact
    mover->transform().SetPosition({1.2f, 0, 0});
    EXPECT_EQ(NamesOf(eng::Physics::OverlapSphere({2, 0, 0}, 0.5f)), (Names{"Mover"}));
    mover->SetEnabled(false);
    EXPECT_TRUE(eng::Physics::OverlapSphere({2, 0, 0}, 0.5f).empty());
}

TEST_F(Overlap, NonAllocNeverWritesPastCapacity) {
    for (int i = 0; i < 6; ++i) Box("Box" + std::to_string(i), {float(i) * 0.1f, 0, 0});
    Frame();
    Collider* sentinel = reinterpret_cast<Collider*>(0x1);
    Collider* buffer[5] = {sentinel, sentinel, sentinel, sentinel, sentinel};

    EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc(Vec3(0.f), 1.f, buffer, 3, LayerMask::All()), 3);
    EXPECT_NE(buffer[0], sentinel);
    EXPECT_NE(buffer[2], sentinel);
    EXPECT_EQ(buffer[3], sentinel);
    EXPECT_NE(buffer[0], buffer[1]);
    EXPECT_NE(buffer[1], buffer[2]);

    std::fill(std::begin(buffer), std::end(buffer), sentinel);
    EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc(Vec3(0.f), 1.f, buffer, 0, LayerMask::All()), 0);
    EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc(Vec3(0.f), 1.f, buffer, -2, LayerMask::All()), 0);
    EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc(Vec3(0.f), 1.f, nullptr, 5, LayerMask::All()), 0);
    EXPECT_EQ(buffer[0], sentinel);

    // Fewer found than room: the count says so and the rest is untouched.
    EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc({0.5f, 5, 0}, 0.1f, buffer, 5, LayerMask::All()), 0);
    EXPECT_EQ(eng::Physics::OverlapSphereNonAlloc({0.0f, 0, 0}, 0.5f, buffer, 5, LayerMask::All()), 5);
    const std::vector<Collider*> all = eng::Physics::OverlapSphere(Vec3(0.f), 0.5f);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_TRUE(std::equal(buffer, buffer + 5, all.begin()));  // the same colliders, in the same order
}

}  // namespace
