/*
 * Builds a walkable mesh from box colliders and checks point queries, paths and agents that walk
 * on it. The fixture adds the physics world first, then the boxes, then a surface whose two layer
 * masks tell ground from obstacles, and keeps a pointer to the mesh in the scene's navigation
 * world. Path tests query that mesh directly. Agent tests set a destination and step the scene at
 * 60 frames a second until the path is used up.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using eng::Vec3;

namespace {

constexpr int kGround = 8;
constexpr int kObstacle = 9;

// A 20 x 20 floor (top at y = 0) with a wall across the middle from z = -6 to z = 10, so going from
// x = -5 to x = 5 at z = 0 must pass round its open end at z < -6; and a raised island far away.
class Navigation : public ::testing::Test {
protected:
    Navigation() {
        // Log printing is a global switch, so the destructor turns it back on for other tests.
        eng::Log::SetPrinting(false);
        scene.AddSystem(std::make_unique<eng::PhysicsWorld>());
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, kGround);
        Box("Wall", {0, 1, 2}, {1, 2, 16}, kObstacle);
        // Its top is at y = 4.5 and it begins at x = 28, 18 m beyond the floor's edge, so no path
        // can join the two.
        Box("Island", {30, 4, 0}, {4, 1, 4}, kGround);
        auto* surface = scene.CreateObject("Navigation")->AddComponent<eng::NavMeshSurface>();
        surface->walkableLayers = eng::LayerMask::Layer(kGround);
        surface->obstacleLayers = eng::LayerMask::Layer(kObstacle);
        // The masks are already set by now. The first test expects a built mesh without having
        // stepped the scene.
        mesh = &eng::NavigationWorld::Of(scene).mesh;
    }
    ~Navigation() override { eng::Log::SetPrinting(true); }

    void Box(const char* name, Vec3 at, Vec3 size, int layer) {
        eng::GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<eng::BoxCollider>()->size = size;
    }

    eng::Scene scene;
    eng::NavMesh* mesh = nullptr;
};

TEST_F(Navigation, BuildsFromTheGroundLessTheObstacles) {
    ASSERT_TRUE(mesh->built());
    EXPECT_GT(mesh->polygonCount(), 0);
    EXPECT_TRUE(mesh->IsOnMesh({-5, 0, 0}));
    EXPECT_FALSE(mesh->IsOnMesh({0, 0, 2})) << "under the wall";
    // The wall's face is at x = 0.5, so this point is in the open but only 0.2 m from it. The mesh
    // keeps an agent's centre further away than that.
    EXPECT_FALSE(mesh->IsOnMesh({0.7f, 0, 2})) << "within an agent's radius of the wall";
    EXPECT_FALSE(mesh->IsOnMesh({0, 2, 2})) << "the wall's top is not ground";
}

TEST_F(Navigation, NearestWalkablePointWithinADistance) {
    struct Case {
        Vec3 point;
        float maxDistance;
        bool found;
    };
    // From the middle of the wall the face is 0.5 m away and the mesh starts beyond it, so 2 m
    // reaches and 0.5 m does not. The last point is 5 m past the floor's edge at x = 10.
    const Case cases[] = {
        {{-5, 0, 0}, 1.f, true},   // on the mesh
        {{-5, 2, 0}, 2.5f, true},  // above it
        {{0, 0, 2}, 2.f, true},    // inside the wall: the nearest point beside it
        {{0, 0, 2}, 0.5f, false},  // ... but not that close
        {{15, 0, 0}, 3.f, false},  // between the floor and the island
    };
    for (const Case& c : cases) {
        eng::NavMeshHit hit;
        EXPECT_EQ(mesh->SamplePosition(c.point, hit, c.maxDistance), c.found)
            << c.point.x << "," << c.point.y << "," << c.point.z;
        if (c.found) {
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_TRUE(mesh->IsOnMesh(hit.position));
        }
    }
}

TEST_F(Navigation, PathsGoRoundObstaclesAndStopShortOfWhatCannotBeReached) {
    std::vector<Vec3> corners;
    bool complete = false;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, corners, &complete));
    EXPECT_TRUE(complete);
    // A straight path would have just its two ends, so a third corner means the path bends.
    ASSERT_GT(corners.size(), 2u);
    float lowest = 0.f;
    for (const Vec3& c : corners) lowest = std::min(lowest, c.z);
    EXPECT_LT(lowest, -6.f) << "round the wall's open end";

    // An unreachable goal still returns true with a usable path. Only the complete flag tells that
    // it ends early, here on the floor's side of the gap.
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {30, 4.5f, 0}, corners, &complete));
    EXPECT_FALSE(complete);
    EXPECT_LT(corners.back().x, 10.f);
}

TEST_F(Navigation, AnAgentWalksRoundTheWallToItsDestinationAndNeverLeavesTheMesh) {
    eng::GameObject* bot = scene.CreateObject("Bot");
    bot->transform().SetPosition({-5, 0, 0});
    auto* agent = bot->AddComponent<eng::NavMeshAgent>();
    scene.Step(1.0 / 60.0);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    float fastest = 0.f;
    // The limit of 1200 frames, 20 seconds, makes a stuck agent fail the check below instead of
    // looping forever.
    for (int i = 0; i < 60 * 20 && agent->hasPath(); ++i) {
        scene.Step(1.0 / 60.0);
        ASSERT_TRUE(mesh->IsOnMesh(bot->transform().position())) << "frame " << i;
        fastest = std::max(fastest, glm::length(agent->velocity()));
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(eng::Distance(bot->transform().position(), {5, 0, 0}), 0.2f);
    // The peak must match the set speed from both sides: the agent reaches it and does not
    // overshoot.
    EXPECT_NEAR(fastest, agent->speed, 0.05f);
}

TEST_F(Navigation, AStoppedAgentBrakesAndResumesItsPath) {
    eng::GameObject* bot = scene.CreateObject("Bot");
    // At z = -8 the way runs past the wall's open end at z = -6, so braking is tested on a
    // straight line.
    bot->transform().SetPosition({-5, 0, -8});
    auto* agent = bot->AddComponent<eng::NavMeshAgent>();
    scene.Step(1.0 / 60.0);
    ASSERT_TRUE(agent->SetDestination({5, 0, -8}));
    for (int i = 0; i < 60; ++i) scene.Step(1.0 / 60.0);
    agent->Stop();
    for (int i = 0; i < 60; ++i) scene.Step(1.0 / 60.0);
    // Exact zero is meant: braking has to finish, not just fade, or the position compared below
    // would creep.
    EXPECT_EQ(glm::length(agent->velocity()), 0.f);
    const Vec3 held = bot->transform().position();
    scene.Step(1.0 / 60.0);
    EXPECT_EQ(bot->transform().position(), held);
    // Stopping keeps the path, which is why Resume() needs no new destination.
    EXPECT_TRUE(agent->hasPath());
    agent->Resume();
    for (int i = 0; i < 60 * 10 && agent->hasPath(); ++i) scene.Step(1.0 / 60.0);
    EXPECT_LT(eng::Distance(bot->transform().position(), {5, 0, -8}), 0.2f);
}

TEST_F(Navigation, ADestinationFarFromTheMeshIsRefused) {
    auto* agent = scene.CreateObject("Bot")->AddComponent<eng::NavMeshAgent>();
    // The point is 5 m from the nearest floor. Refusal leaves the agent without a path, not with a
    // partial one.
    EXPECT_FALSE(agent->SetDestination({15, 0, 0}));
    EXPECT_FALSE(agent->hasPath());
}

}  // namespace
