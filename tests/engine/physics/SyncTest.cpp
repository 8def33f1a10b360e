// Colliders are re-read only when they move: these check that every way of moving one is seen,
// that colliders never pair with each other, and that the broadphase tree stays shallow whatever
// order colliders join in.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using eng::LayerMask;
using eng::Ray;
using eng::RaycastHit;
using eng::Vec3;

namespace {

constexpr float kTol = 1e-3f;
const Ray kDown{{0, 10, 0}, {0, -1, 0}};

class Sync : public test::PhysicsFixture {
protected:
    // What a straight-down ray at x = 0 hits first, or null.
    eng::Collider* HitBelow() {
        RaycastHit hit;
        return world->Raycast(kDown, hit, 100.f, LayerMask::All()) ? hit.collider : nullptr;
    }
};

TEST_F(Sync, EveryWayOfMovingAColliderIsSeenByTheNextQuery) {
    struct Case {
        const char* how;
        void (*move)(eng::GameObject& box, eng::GameObject& holder, eng::GameObject& other);
    };
    // The box starts at x = 3 under a holder at x = 3; each case brings it under the ray at x = 0.
    const Case cases[] = {
        {"world position",
         [](auto& b, auto&, auto&) {
             b.transform().SetPosition({0, 0, 0});
         }},
        {"local position",
         [](auto& b, auto&, auto&) {
             b.transform().SetLocalPosition({-3, 0, 0});
         }},
        {"holder moved",
         [](auto&, auto& h, auto&) {
             h.transform().SetPosition({0, 0, 0});
         }},
        {"holder turned",
         [](auto&, auto& h, auto&) {
             h.transform().SetEulerAngles({0, 0, 90});
         }},
        {"own scale", [](auto& b, auto&, auto&) { b.transform().SetLocalScale(Vec3(7, 1, 1)); }},
        {"moved to another holder", [](auto& b, auto&, auto& o) { b.transform().SetParent(&o, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        eng::Scene fresh;
        world = fresh.AddSystem(std::make_unique<eng::PhysicsWorld>());
        // The holder's turn about z swings a box hung 3 m below it onto the ray.
        eng::GameObject* holder = fresh.CreateObject("Holder");
        holder->transform().SetPosition({3, 0, 0});
        eng::GameObject* other = fresh.CreateObject("Other");
        other->transform().SetPosition({-3, 0, 0});
        eng::GameObject* box = fresh.CreateObject("Box", holder);
        box->transform().SetLocalPosition(Vec3(0.f));
        if (std::string(c.how) == "holder turned") box->transform().SetLocalPosition({0, 3, 0});
        if (std::string(c.how) == "moved to another holder") box->transform().SetLocalPosition({3, 0, 0});
        auto* collider = box->AddComponent<eng::BoxCollider>();
        // Neighbours that stay put, so the world has settled bodies around the moving one.
        for (int i = 0; i < 20; ++i) {
            eng::GameObject* still = fresh.CreateObject("Still");
            still->transform().SetPosition({10.f + float(i), 0, 0});
            still->AddComponent<eng::BoxCollider>();
        }
        for (int i = 0; i < 3; ++i) fresh.Step(1.0 / 60.0);
        ASSERT_EQ(HitBelow(), nullptr);
        c.move(*box, *holder, *other);
        ASSERT_EQ(HitBelow(), collider);
        fresh.Step(1.0 / 60.0);
        EXPECT_EQ(HitBelow(), collider);
    }
}

TEST_F(Sync, ALeavingColliderIsGoneEvenIfItsMoveWasNeverSynced) {
    auto* near = Box("Near", {0, 0, 0});
    auto* far = Box("Far", {0, -5, 0});
    Frame();
    // Moved and then disabled before anything synced: neither its old nor its new place is hit.
    near->transform().SetPosition({0, 1, 0});
    near->SetEnabled(false);
    EXPECT_EQ(HitBelow(), far);
    // Enabled again where it now is.
    near->SetEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast(kDown, hit, 100.f, LayerMask::All()));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 8.5f, kTol);
    // Moved and destroyed in the same frame, and a collider that joins and goes before any sync.
    near->transform().SetPosition({0, 2, 0});
    scene.Destroy(&near->gameObject());
    auto* brief = Box("Brief", {0, 3, 0});
    scene.DestroyImmediate(&brief->gameObject());
    Frame();
    EXPECT_EQ(HitBelow(), far);
    EXPECT_EQ(world->colliderCount(), 1u);
}

TEST_F(Sync, FieldsSetAfterJoiningCountAndRefreshPicksUpLaterOnes) {
    auto* box = Object("Box", {2, 0, 0})->AddComponent<eng::BoxCollider>();
    box->size = {5, 1, 1};  // set after it joined: counts from the first sync on
    EXPECT_EQ(HitBelow(), box);
    Frame();
    box->size = {1, 1, 1};
    box->center = {-2, 0, 0};
    box->isTrigger = true;
    box->Refresh();
    RaycastHit hit;
    EXPECT_FALSE(world->Raycast(kDown, hit, 100.f, LayerMask::All()));  // a trigger now
    ASSERT_TRUE(world->Raycast(kDown, hit, 100.f, LayerMask::All(), eng::QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 9.5f, kTol);
}

TEST_F(Sync, CollidersNeverPairWithEachOtherOnlyWithTriggers) {
    // A heap of boxes all overlapping each other.
    for (int i = 0; i < 50; ++i) Box("Heap", {0.01f * float(i), 0, 0});
    Frame(2);
    EXPECT_EQ(world->broadphasePairCount(), 0u);
    EXPECT_EQ(world->touchingPairCount(), 0u);
    // A trigger in the heap touches every box, still without a broadphase pair.
    Box("Zone", Vec3(0.f), Vec3(1.f), 0, true);
    Frame();
    EXPECT_EQ(world->touchingPairCount(), 50u);
    EXPECT_EQ(world->broadphasePairCount(), 0u);
}

TEST_F(Sync, TheTreeStaysShallowWhateverOrderCollidersJoinIn) {
    constexpr int kCount = 2000;
    // Well within the tree's own limit of twice its ideal depth plus 16 (38 for 2,000 leaves).
    const int limit = 2 * int(std::ceil(std::log2(double(kCount)))) + 16;
    struct Case {
        const char* order;
        int perFrame;  // colliders joining each frame; 0: all at once
        bool grid;
    };
    const Case cases[] = {{"a line at once", 0, false},
                          {"a grid row by row at once", 0, true},
                          {"a line, one each frame", 1, false},
                          {"a line, 25 each frame", 25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        eng::Scene fresh;
        world = fresh.AddSystem(std::make_unique<eng::PhysicsWorld>());
        std::vector<eng::BoxCollider*> boxes;
        for (int i = 0; i < kCount; ++i) {
            const Vec3 at = c.grid ? Vec3(float(i % 50), 0, float(i / 50)) : Vec3(float(i), 0, 0);
            eng::GameObject* o = fresh.CreateObject("Plant");
            o->transform().SetPosition(at);
            boxes.push_back(o->AddComponent<eng::BoxCollider>());
            if (c.perFrame && (i + 1) % c.perFrame == 0) fresh.Step(1.0 / 60.0);
        }
        fresh.Step(1.0 / 60.0);
        EXPECT_EQ(world->colliderCount(), size_t(kCount));
        EXPECT_LE(world->treeDepth(), limit);
        // Still a working tree: rays find the right boxes.
        for (int i : {0, 777, kCount - 1}) {
            RaycastHit hit;
            const Vec3 at = boxes[i]->transform().position();
            ASSERT_TRUE(world->Raycast(Ray{at + Vec3(0, 10, 0), {0, -1, 0}}, hit, 100.f, LayerMask::All()));
            EXPECT_EQ(hit.collider, boxes[i]);
        }
    }
}

}  // namespace
