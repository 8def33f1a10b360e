/*
 * Checks how bots move over a navigation mesh and how a figure hides near the camera. Extra puts
 * obstacles and a mesh surface into the same load as the ground, so the mesh exists once
 * BuildWorld returns, and bots are created after that. Left alone, a bot's own routine gives its
 * agent destinations; two of the tests stop that routine and steer the agent directly. The hiding
 * test uses no bot controller, just a figure placed at offsets from the camera.
 */
#include "ActorsFixture.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/HideNearCamera.h"
#include "game/actors/NPCController.h"

namespace {

// Kept apart from the ground layer so that the surface can tell what to walk on from what to cut
// out.
constexpr int kObstacle = 11;

// Ground with a wall and two stalls on it, a navigation mesh over it, and bots.
class Bots : public test::ActorsFixture {
protected:
    void Extra() override {
        // Spans x from -6 to 6 and z from 2.5 to 3.5, so a straight path from z = 0 to z = 6 is
        // blocked and the way round leads past |x| = 6.
        Box("Wall", {0, 1, 3}, {12, 2, 1}, kObstacle);
        Box("StallA", {-8, 0.6f, -6}, {3, 1.2f, 2}, kObstacle);
        Box("StallB", {8, 0.6f, -6}, {3, 1.2f, 2}, kObstacle);
        auto* surface = scene->CreateObject("Navigation")->AddComponent<eng::NavMeshSurface>();
        surface->walkableLayers = eng::LayerMask::Layer(test::kGround);
        surface->obstacleLayers = eng::LayerMask::Layer(kObstacle);
    }
    // Makes a bot with its own player state. The controller's player and agent are not assigned
    // here although tests read both, so the controller has to get them itself.
    game::NPCController* Bot(eng::Vec3 at) {
        eng::GameObject* o = scene->CreateObject("Bot");
        o->transform().SetPosition(at);
        auto* p = o->AddComponent<game::Player>();
        p->playerState = o->AddComponent<game::PlayerState>();
        return o->AddComponent<game::NPCController>();
    }
};

TEST_F(Bots, WanderOnTheMeshAlternatingWalksAndRests) {
    BuildWorld();
    // Seeded before the bots exist, so that their random picks repeat from run to run. Drawing
    // more or fewer random numbers would change the paths walked.
    eng::Random::Seed(11);
    std::vector<game::NPCController*> bots;
    // Starts at x = -10, -5, 0, 5 and 10 on z = -2, in the open strip between the stalls, which
    // end at z = -5, and the wall.
    for (int i = 0; i < 5; ++i) bots.push_back(Bot({-10.f + 5.f * i, 0, -2}));
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    ASSERT_NE(mesh, nullptr);
    std::vector<float> travelled(bots.size(), 0.f);
    std::vector<eng::Vec3> last;
    for (auto* b : bots) last.push_back(b->transform().position());
    int walkingFrames = 0, restingFrames = 0;
    for (int f = 0; f < 60 * 40; ++f) {
        Step();
        for (size_t i = 0; i < bots.size(); ++i) {
            const eng::Vec3 p = bots[i]->transform().position();
            ASSERT_TRUE(mesh->IsOnMesh(p)) << "bot " << i << " left the mesh at frame " << f;
            // Adds up the distance of every frame, so a bot that wanders out and comes back still
            // gets credit for the whole way.
            travelled[i] += glm::length(p - last[i]);
            last[i] = p;
        }
        (bots[0]->player->playerState->isWalking ? walkingFrames : restingFrames)++;
    }
    for (size_t i = 0; i < bots.size(); ++i) EXPECT_GT(travelled[i], 10.f) << "bot " << i << " wandered";
    // Of 2400 frames, the first bot must walk for at least 10 seconds and rest for at least 3,
    // which fails if it does only one of the two.
    EXPECT_GT(walkingFrames, 60 * 10);
    EXPECT_GT(restingFrames, 60 * 3);
}

TEST_F(Bots, ADestinationBehindTheWallIsReachedRoundIt) {
    BuildWorld();
    game::NPCController* bot = Bot({0, 0, 0});
    Step();
    // Otherwise the wander routine could replace the destination set on the next line.
    bot->StopAllRoutines();  // steer it by hand
    ASSERT_TRUE(bot->agent->SetDestination({0, 0, 6}));
    float longest = 0.f;
    // Ends when the path is used up or after 20 seconds, so a bot that gets stuck fails the
    // distance check instead of hanging the test.
    for (int i = 0; i < 60 * 20 && bot->agent->hasPath(); ++i) {
        Step();
        longest = std::max(longest, std::abs(bot->transform().position().x));
    }
    EXPECT_LT(eng::Distance(bot->transform().position(), {0, 0, 6}), 0.3f);
    EXPECT_GT(longest, 6.f) << "went round the 12 m wall";
    Step(60);
    EXPECT_FALSE(bot->player->playerState->isWalking);
}

TEST_F(Bots, APickWithNoWalkablePointNearKeepsTheOldDestination) {
    BuildWorld();
    game::NPCController* bot = Bot({0, 0, -2});
    bot->wanderRadius = 0.5f;
    Step();
    bot->StopAllRoutines();
    ASSERT_TRUE(bot->agent->SetDestination({5, 0, -2}));
    const eng::Vec3 before = bot->agent->destination();
    // Far from the mesh: the random pick lands nowhere walkable.
    bot->transform().SetPosition({0, 50, -2});
    eng::Random::QueueFloat(0.f);
    bot->isWandering = true;
    // The bot is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone at the end of
    // this statement.
    bot->StartRoutine([](game::NPCController* b) -> eng::Routine {
        // One wander step, as the routine takes it.
        const eng::Vec3 point = b->transform().position();
        eng::NavMeshHit hit;
        // The bot hangs 50 units above the ground and the search radius is 0.5, so no point is
        // found and SetDestination is not reached.
        if (eng::NavMesh::Current()->SamplePosition(point, hit, b->wanderRadius))
            b->agent->SetDestination(hit.position);
        co_return;
    }(bot));
    EXPECT_EQ(bot->agent->destination(), before);
}

}  // namespace

// A bot's figure hides while the camera is inside it or right beside it, anywhere along its height,
// and shows again once the camera is clear; switching the behaviour off shows it at once.
TEST_F(Bots, AFigureBesideTheCameraHidesAndComesBackWhenItIsClear) {
    BuildWorld();
    eng::GameObject* bot = scene->CreateObject("Figure");
    eng::GameObject* body = scene->CreateObject("Body", bot);
    body->transform().SetLocalPosition({0, 0.9f, 0});
    auto* shirt = body->AddComponent<eng::MeshRenderer>();
    auto* hide = bot->AddComponent<game::HideNearCamera>();
    Step(2);
    // Read once and used for all the cases, which works because the player, and so the camera that
    // follows it, stays still.
    const eng::Vec3 eye = camera->transform().position();
    struct Case {
        const char* where;
        // Added to the camera position to place the figure's feet: -1.2 in y puts the camera 1.2
        // units above them.
        eng::Vec3 feetFromEye;
        bool hidden;
    };
    // The cases bracket the limits without fixing them: 1.5 units aside hides and 2.2 does not,
    // 2.2 above the feet hides and 4 does not.
    const Case cases[] = {
        {"the camera inside the chest", {0, -1.2f, 0}, true},
        {"the camera at its feet, half a metre aside", {0.5f, 0, 0}, true},
        {"the camera over its head", {0, -2.2f, 0}, true},
        {"a metre and a half aside", {1.5f, -1.f, 0}, true},
        {"two steps away", {2.2f, -1.f, 0}, false},
        {"well above its head", {0, -4.f, 0}, false},
    };
    for (const Case& c : cases) {
        bot->transform().SetPosition(eye + c.feetFromEye);
        Step(1);
        EXPECT_EQ(c.hidden, hide->hidden()) << c.where;
        EXPECT_EQ(!c.hidden, shirt->enabled()) << c.where;
    }
    // The last case left the figure visible, so it is hidden again before the behaviour is
    // switched off.
    bot->transform().SetPosition(eye + eng::Vec3{0, -1.f, 0});
    Step(1);
    ASSERT_FALSE(shirt->enabled());
    // No frame is stepped before the check, so the renderer has to come back within this call.
    hide->SetEnabled(false);
    EXPECT_TRUE(shirt->enabled()) << "a figure never stays hidden once the behaviour is off";
}
