// A player's morning in the whole game, through the keys and the pointer alone: walk to the seed
// seller and press E, buy a seed, walk to the open plot and click it with the seed in the hand, wait,
// walk up to the grown plant and hold E, walk to the vegetable seller and sell the harvest.
#include <cmath>

#include "GameFixture.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/boot/GameRegistry.h"

using nlohmann::json;

namespace {

class MorningTest : public test::GameFixture {
protected:
    eng::Vec3 PlayerAt() {
        const json p = Live()["player"]["position"];
        return {p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>()};
    }
    eng::Vec3 ObjectAt(const std::string& path) {
        eng::GameObject* object = run->scene.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform().position() : eng::Vec3{0.f};
    }
    // Holds a key for `seconds` as the console's `hold` does, and lets the frames run meanwhile.
    void Hold(const std::string& key, double seconds) {
        Do("hold " + key + " " + std::to_string(seconds));
        Wait(seconds + 2 * test::kDt);
    }
    // Where one second of W and of D takes the player on the ground, measured by walking.
    void LearnDirections() {
        for (const char* key : {"W", "D"}) {
            const eng::Vec3 from = PlayerAt();
            Hold(key, 0.5);
            eng::Vec3 moved = (PlayerAt() - from) / 0.5f;
            moved.y = 0.f;
            ASSERT_GT(glm::length(moved), 0.5f) << key << " does not move the player";
            (key[0] == 'W' ? forward : right) = moved;
        }
    }
    // Walks with W/S then A/D until the player is within `within` of `target` (on the ground plane).
    void WalkTo(eng::Vec3 target, float within) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            eng::Vec3 delta = target - PlayerAt();
            delta.y = 0.f;
            if (glm::length(delta) <= within) return;
            // delta = a * forward + b * right, solved on the ground plane.
            const float det = forward.x * right.z - forward.z * right.x;
            const float a = (delta.x * right.z - delta.z * right.x) / det;
            const float b = (forward.x * delta.z - forward.z * delta.x) / det;
            if (std::fabs(a) > 0.05f) Hold(a > 0 ? "W" : "S", std::fabs(a));
            if (std::fabs(b) > 0.05f) Hold(b > 0 ? "D" : "A", std::fabs(b));
        }
        eng::Vec3 delta = target - PlayerAt();
        delta.y = 0.f;
        ASSERT_LE(glm::length(delta), within) << "could not walk there";
    }
    // The point `distance` short of `target` on the way from the player.
    eng::Vec3 ShortOf(eng::Vec3 target, float distance) {
        eng::Vec3 back = PlayerAt() - target;
        back.y = 0.f;
        return target + glm::normalize(back) * distance;
    }
    std::string Offered() { return Live()["interaction"]["object"].get<std::string>(); }

    eng::Vec3 forward{0.f}, right{0.f};
};

TEST_F(MorningTest, BuyPlantHarvestAndSellWithKeysAndClicksAlone) {
    ASSERT_NO_FATAL_FAILURE(StartWithInput());
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Wait(0.1);
    Do("ui HelpUI/ControlsHelp/Close");  // the first start's help follows the daily rewards
    ASSERT_NO_FATAL_FAILURE(LearnDirections());
    const int coinsAtStart = Live()["coins"];

    // To the seed seller; E starts the dialog, which opens the shop.
    ASSERT_NO_FATAL_FAILURE(WalkTo(ShortOf(ObjectAt("SeedSeller"), 1.8f), 0.6f));
    Wait(0.3);
    ASSERT_EQ(Offered(), "SeedSeller");
    EXPECT_TRUE(Live()["interaction"]["promptShown"].get<bool>());
    Do("key tap E");
    Wait(4);
    ASSERT_EQ(json::array({"Shop"}), Live()["pages"]);
    Do("ui EconomyUI/Pages/Shop/Rows/Row0/Buy");
    Do("ui EconomyUI/Pages/Shop/Close");
    EXPECT_LT(Live()["coins"].get<int>(), coinsAtStart);

    // To the open plot; the seed goes where the click lands.
    Do("key tap 2");
    Wait(0.1);
    ASSERT_EQ("seed", Live()["inventory"]["items"][1]["kind"]);
    ASSERT_NO_FATAL_FAILURE(WalkTo(ObjectAt("Gardens/Garden0") + eng::Vec3(0.f, 0.f, 2.5f), 0.8f));
    Do("aim Gardens/Garden0");
    Do("click");
    Wait(0.1);
    json live = Live();
    ASSERT_EQ(1u, live["plants"].size());
    const std::string plant = live["plants"][0]["object"];

    // The pointer on the growing plant tells how far it is.
    Do("aim " + plant);
    Wait(0.1);
    live = Live();
    EXPECT_TRUE(live["fieldInfo"]["shown"].get<bool>());
    EXPECT_EQ("Carrot", live["fieldInfo"]["title"]);
    EXPECT_NE(std::string(live["fieldInfo"]["line"]).find('%'), std::string::npos);

    for (int s = 0; s < 90 && !Live()["plants"][0]["isGrown"].get<bool>(); ++s) Wait(1);
    ASSERT_TRUE(Live()["plants"][0]["isGrown"].get<bool>());

    // Up to the grown plant; holding E harvests it.
    ASSERT_NO_FATAL_FAILURE(WalkTo(ShortOf(ObjectAt(plant), 1.2f), 0.6f));
    Wait(0.3);
    ASSERT_EQ(Offered(), plant);
    Hold("E", 0.6);
    live = Live();
    EXPECT_TRUE(live["plants"].empty());
    ASSERT_EQ("harvest", live["inventory"]["items"].back()["kind"]);
    const int coinsBeforeSale = live["coins"];

    // To the vegetable seller with the harvest in the hand; E, then sell.
    Do("key tap " + std::to_string(live["inventory"]["items"].size()));
    ASSERT_NO_FATAL_FAILURE(WalkTo(ShortOf(ObjectAt("VegetableSeller"), 1.8f), 0.6f));
    Wait(0.3);
    ASSERT_EQ(Offered(), "VegetableSeller");
    Do("key tap E");
    Wait(4);
    ASSERT_EQ(json::array({"VegetableSellerInterface"}), Live()["pages"]);
    Do("ui EconomyUI/Pages/VegetableSellerInterface/SellHeld");
    EXPECT_GT(Live()["coins"].get<int>(), coinsBeforeSale);
}

}  // namespace
