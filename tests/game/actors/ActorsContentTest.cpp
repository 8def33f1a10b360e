// The characters of the authored world, in the whole game as it boots.
#include <fstream>
#include <set>
#include <string>

#include "engine/nav/NavMesh.h"
#include "game/boot/GameFixture.h"

namespace {

using test::json;

// PlayerAt reads the live state anew on every call, so it gives the position at that moment, and
// it is called only once Start has booted the game.
class AuthoredActors : public test::GameFixture {
protected:
    eng::Vec3 PlayerAt() {
        const json p = Live()["player"]["position"];
        return {p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>()};
    }
};

TEST_F(AuthoredActors, ThePlayerStandsOnTheFarmAndAtLeastFiveNamedBotsWanderOnTheMesh) {
    Start();
    Wait(1.0);
    const json live = Live();
    EXPECT_EQ(live["player"]["nickname"], "You");
    EXPECT_TRUE(live["player"]["grounded"].get<bool>());
    EXPECT_EQ(live["camera"]["distance"], 6);
    EXPECT_EQ(live["camera"]["fieldOfView"], 60);

    // Bots are named from the names list, past its first fifty lines.
    std::ifstream in(std::string(GREENPLOT_CONTENT_DIR) + "/names.txt");
    std::set<std::string> drawn;
    std::string line;
    // The index counts from zero, so the first name kept is the 51st line. If the names file
    // cannot be opened the set stays empty and every bot fails the lookup below.
    for (int i = 0; std::getline(in, line); ++i) {
        if (i >= 50) drawn.insert(line);
    }
    const json bots = live["bots"];
    ASSERT_GE(bots.size(), 5u);
    for (const json& bot : bots) EXPECT_TRUE(drawn.count(bot["nickname"].get<std::string>())) << bot.dump();

    const eng::NavMesh* mesh = eng::NavMesh::Current();
    ASSERT_NE(mesh, nullptr) << "built from the scene at load";
    // Snapshot taken before the wait; the loop below pairs the two lists by index, so it counts on
    // the bots keeping their order.
    const json before = bots;
    Wait(20.0);
    int moved = 0;
    const json after = Live()["bots"];
    for (size_t i = 0; i < after.size(); ++i) {
        const json& p = after[i]["position"];
        const eng::Vec3 at{p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>()};
        EXPECT_TRUE(mesh->IsOnMesh(at)) << after[i].dump();
        // Exact comparison: any change of position, however small, counts as having moved.
        if (after[i]["position"] != before[i]["position"]) ++moved;
    }
    EXPECT_GE(moved, 5);
}

TEST_F(AuthoredActors, TpMovesThePlayerAndFallingOffTheWorldBringsItBackToTheSpawn) {
    Start();
    Do("tp 5 3 -2");
    Wait(1.5);
    eng::Vec3 at = PlayerAt();
    EXPECT_NEAR(at.x, 5.f, 0.01f);
    EXPECT_NEAR(at.z, -2.f, 0.01f);
    EXPECT_NEAR(at.y, 0.91f, 0.05f) << "fell onto the ground";

    Do("tp World/Points/Seed");
    // Read with no wait in between, so the teleport has to be done by the time the command
    // returns.
    at = PlayerAt();
    EXPECT_NEAR(at.z, -9.5f, 0.01f);

    // An unknown name must be refused, and so must two numbers, where the working form above takes
    // three.
    EXPECT_TRUE(run->console.Execute("tp Nowhere").failed());
    EXPECT_TRUE(run->console.Execute("tp 1 2").failed());

    Do("tp 70 1 0");  // off the edge of the ground
    Wait(4.0);
    at = PlayerAt();
    // The respawn point may lie anywhere in a volume, so ranges round the origin are checked
    // instead of one point. The height check rules out a player that is still falling.
    EXPECT_LE(std::abs(at.x), 1.6f) << "back in the spawn volume";
    EXPECT_LE(std::abs(at.z), 0.7f);
    EXPECT_GT(at.y, 0.5f);
}

TEST_F(AuthoredActors, StandingInTheCampfireBurns) {
    Start();
    Do("tp World/Campfire");
    Wait(2.0);
    json player = Live()["player"];
    EXPECT_TRUE(player["burning"].get<bool>());
    EXPECT_LT(player["health"].get<float>(), 100.f);
    Do("tp 0 1 0");
    Wait(1.0);
    EXPECT_TRUE(Live()["player"]["burning"].get<bool>()) << "the build-up burns on after leaving";
}

}  // namespace
