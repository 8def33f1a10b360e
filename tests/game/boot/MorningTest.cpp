// A player's morning in the whole game, through the keys and the pointer alone (every button pressed
// by a click where it is drawn): walk to the seed seller and press E, buy a seed, walk to the open plot and
// click it with the seed in the hand, wait, walk up to the grown plant and hold E, walk to the vegetable
// seller and sell the harvest. The same morning once more with a gamepad alone, its sticks and buttons posted
// as a controller reports them.
#include <cmath>

#include <fmt/format.h>

#include "GameFixture.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRaycast.h"
#include "game/boot/GameRegistry.h"

using nlohmann::json;

namespace {

class MorningTest : public test::GameFixture {
protected:
    void TearDown() override {
        eng::Input::SetGamepadConnected(false);
        GameFixture::TearDown();
    }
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
        if (pad) return Tilt(key, seconds);
        Do("hold " + key + " " + std::to_string(seconds));
        Wait(seconds + 2 * test::kDt);
    }
    // The left stick pushed all the way the way W, S, A or D would walk, for `seconds`.
    void Tilt(const std::string& key, double seconds) {
        const bool sideways = key == "A" || key == "D";
        const float value = key == "W" || key == "D" ? 1.f : -1.f;
        const eng::GamepadStick stick = sideways ? eng::GamepadStick::LeftX : eng::GamepadStick::LeftY;
        if (key == "E") {
            eng::Input::Post(eng::InputEvent::KeyDown(eng::Key::GamepadSouth));
            Wait(seconds);
            eng::Input::Post(eng::InputEvent::KeyUp(eng::Key::GamepadSouth));
            Wait(2 * test::kDt);
            return;
        }
        eng::Input::Post(eng::InputEvent::Stick(stick, value));
        Wait(seconds + test::kDt);
        eng::Input::Post(eng::InputEvent::Stick(stick, 0.f));
        Wait(2 * test::kDt);
    }
    void PadPress(eng::Key button) {
        eng::Input::Post(eng::InputEvent::KeyDown(button));
        Wait(0.05);
        eng::Input::Post(eng::InputEvent::KeyUp(button));
        Wait(0.1);
    }
    eng::Vec2 CentreOnScreen(const std::string& path) {
        eng::GameObject* object = run->scene.Find(path);
        const auto* rect = object ? object->GetComponent<eng::RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr) << path;
        return rect ? rect->screenRect().center() : eng::Vec2{0.f};
    }
    // Steps the d-pad's focus towards the button at `path`, as a player looking at the page would.
    void FocusOn(const std::string& path) {
        // An interstitial's timer runs on in game time, and its page closes itself after its length in
        // real time, which differs from machine to machine: one that came meanwhile is waited out.
        for (int i = 0; i < 3000 && !Live()["ads"]["onScreen"].is_null(); ++i) Wait(0.05);
        ASSERT_TRUE(Live()["ads"]["onScreen"].is_null()) << "the interstitial never closed";
        for (int step = 0; step < 24; ++step) {
            const std::string focus = Live()["focus"];
            if (focus == path) return;
            ASSERT_FALSE(focus.empty()) << "no focus on the open page";
            const eng::Vec2 d = CentreOnScreen(path) - CentreOnScreen(focus);
            if (std::fabs(d.y) > std::fabs(d.x))
                PadPress(d.y > 0 ? eng::Key::GamepadDpadUp : eng::Key::GamepadDpadDown);
            else
                PadPress(d.x > 0 ? eng::Key::GamepadDpadRight : eng::Key::GamepadDpadLeft);
        }
        ASSERT_EQ(path, Live()["focus"].get<std::string>())
            << "the d-pad cannot reach it; pages " << Live()["pages"].dump() << ", ads "
            << Live()["ads"].dump();
    }
    // Turns the character to face `target` with a short push of the stick towards it.
    void Face(eng::Vec3 target) {
        eng::Vec3 delta = target - PlayerAt();
        delta.y = 0.f;
        const float det = forward.x * right.z - forward.z * right.x;
        const float a = (delta.x * right.z - delta.z * right.x) / det;
        const float b = (forward.x * delta.z - forward.z * delta.x) / det;
        const float n = std::sqrt(a * a + b * b);
        eng::Input::Post(eng::InputEvent::Stick(eng::GamepadStick::LeftY, a / n));
        eng::Input::Post(eng::InputEvent::Stick(eng::GamepadStick::LeftX, b / n));
        Wait(0.15);
        eng::Input::Post(eng::InputEvent::Stick(eng::GamepadStick::LeftY, 0.f));
        eng::Input::Post(eng::InputEvent::Stick(eng::GamepadStick::LeftX, 0.f));
        Wait(0.4);
    }
    // A click where the button at `path` is drawn, once nothing else covers its middle there.
    void ClickOn(const std::string& path) {
        const eng::Vec2 at = CentreOnScreen(path);
        const eng::UiHit hit = eng::UiRaycast(run->scene, at);
        ASSERT_NE(hit.widget, nullptr)
            << path
            << " is covered or not drawn: " << (hit.object ? hit.object->name() : std::string("nothing"))
            << " at " << at.x << "," << at.y << " " << Live()["notifications"].dump() << " "
            << (hit.object && hit.object->parent() ? hit.object->parent()->name() : "");
        ASSERT_EQ(path, hit.widget->controlId()) << "something else is drawn over " << path;
        Do(fmt::format("pointer {} {}", at.x, at.y));
        Wait(0.05);
        Do("click");
        Wait(0.1);
    }
    // A click on the ground or a plant where the camera shows it.
    void ClickOnWorld(eng::Vec3 point) {
        const eng::Vec3 at = eng::Camera::main->WorldToScreenPoint(point);
        ASSERT_GT(at.z, 0.f) << "behind the camera";
        Do(fmt::format("pointer {} {}", at.x, at.y));
        Wait(0.05);
        Do("click");
        Wait(0.1);
    }
    // An ad that came up meanwhile is closed by its own button once it lets itself be closed.
    void CloseAnyAd() {
        for (int s = 0; s < 40 && !Live()["ads"]["onScreen"].is_null(); ++s) {
            if (Live()["ads"]["onScreen"]["canClose"].get<bool>()) {
                ASSERT_NO_FATAL_FAILURE(ClickOn("AdsUI/HouseAd/Page/Close"));
            } else {
                Wait(0.5);
            }
        }
        ASSERT_TRUE(Live()["ads"]["onScreen"].is_null()) << "the ad would not close";
    }
    std::string HeldKind() {
        const json held = Live()["inventory"]["held"];
        return held.is_object() ? held.value("kind", "") : "";
    }
    bool pad = false;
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
    ASSERT_NO_FATAL_FAILURE(ClickOn("DailyRewardUI/Pages/DailyReward/Close"));
    Wait(1.0);  // the page slides away before the help comes
    // the first start's help follows the daily rewards
    ASSERT_NO_FATAL_FAILURE(ClickOn("HelpUI/ControlsHelp/Close"));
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
    ASSERT_NO_FATAL_FAILURE(ClickOn("EconomyUI/Pages/Shop/Rows/Row0/Buy"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("EconomyUI/Pages/Shop/Close"));
    EXPECT_LT(Live()["coins"].get<int>(), coinsAtStart);

    // To the open plot; the seed goes where the click lands.
    Do("key tap 2");
    Wait(0.1);
    ASSERT_EQ("seed", Live()["inventory"]["items"][1]["kind"]);
    ASSERT_NO_FATAL_FAILURE(WalkTo(ObjectAt("Gardens/Garden0") + eng::Vec3(0.f, 0.f, 2.5f), 0.8f));
    ASSERT_NO_FATAL_FAILURE(ClickOnWorld(ObjectAt("Gardens/Garden0")));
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
    ASSERT_NO_FATAL_FAILURE(CloseAnyAd());
    ASSERT_NO_FATAL_FAILURE(ClickOn("EconomyUI/Pages/VegetableSellerInterface/SellHeld"));
    EXPECT_GT(Live()["coins"].get<int>(), coinsBeforeSale);
}

TEST_F(MorningTest, TheSameMorningWithAGamepadAlone) {
    ASSERT_NO_FATAL_FAILURE(StartWithInput());
    eng::Input::SetGamepadConnected(true);
    pad = true;
    Wait(0.1);
    // The first start's pages: the back button closes the daily rewards, then the help after them.
    ASSERT_FALSE(Live()["pages"].empty());
    EXPECT_FALSE(Live()["focus"].get<std::string>().empty()) << "an open page has a focused button";
    PadPress(eng::Key::GamepadEast);
    Wait(0.1);
    ASSERT_TRUE(run->scene.Find("HelpUI/ControlsHelp")->activeSelf());
    PadPress(eng::Key::GamepadEast);
    ASSERT_FALSE(run->scene.Find("HelpUI/ControlsHelp")->activeSelf());
    ASSERT_TRUE(Live()["pages"].empty());
    EXPECT_EQ("", Live()["focus"]) << "with nothing open the pad plays the game";
    ASSERT_NO_FATAL_FAILURE(LearnDirections());
    const int coinsAtStart = Live()["coins"];

    // The south button talks to the seed seller; the d-pad reaches the first Buy, south presses it.
    ASSERT_NO_FATAL_FAILURE(WalkTo(ShortOf(ObjectAt("SeedSeller"), 1.8f), 0.6f));
    Wait(0.3);
    ASSERT_EQ(Offered(), "SeedSeller");
    PadPress(eng::Key::GamepadSouth);
    Wait(4);
    ASSERT_EQ(json::array({"Shop"}), Live()["pages"]);
    ASSERT_NO_FATAL_FAILURE(FocusOn("EconomyUI/Pages/Shop/Rows/Row0/Buy"));
    PadPress(eng::Key::GamepadSouth);
    EXPECT_LT(Live()["coins"].get<int>(), coinsAtStart);
    EXPECT_EQ(json::array({"Shop"}), Live()["pages"]) << "buying keeps the shop open";
    PadPress(eng::Key::GamepadEast);
    ASSERT_TRUE(Live()["pages"].empty());

    // The shoulders step through the quick slots to the seed; the west button plants it at the reticle.
    for (int i = 0; i < 4 && HeldKind() != "seed"; ++i) PadPress(eng::Key::GamepadRightShoulder);
    ASSERT_EQ("seed", HeldKind());
    const eng::Vec3 plot = ObjectAt("Gardens/Garden0");
    ASSERT_NO_FATAL_FAILURE(WalkTo(plot + eng::Vec3(0.f, 0.f, 3.f), 0.6f));
    Face(plot);
    PadPress(eng::Key::GamepadWest);
    json live = Live();
    ASSERT_EQ(1u, live["plants"].size()) << "planted in front of the character";
    const std::string plant = live["plants"][0]["object"];

    for (int s = 0; s < 90 && !Live()["plants"][0]["isGrown"].get<bool>(); ++s) Wait(1);
    ASSERT_TRUE(Live()["plants"][0]["isGrown"].get<bool>());

    // Holding the south button harvests, as holding E does.
    ASSERT_NO_FATAL_FAILURE(WalkTo(ShortOf(ObjectAt(plant), 1.2f), 0.6f));
    Wait(0.3);
    ASSERT_EQ(Offered(), plant);
    Hold("E", 0.6);
    live = Live();
    EXPECT_TRUE(live["plants"].empty());
    ASSERT_EQ("harvest", live["inventory"]["items"].back()["kind"]);
    const int coinsBeforeSale = live["coins"];

    // The harvest in the hand, to the vegetable seller: south, then the d-pad to "sell held".
    for (int i = 0; i < 6 && HeldKind() != "harvest"; ++i) PadPress(eng::Key::GamepadRightShoulder);
    ASSERT_EQ("harvest", HeldKind());
    ASSERT_NO_FATAL_FAILURE(WalkTo(ShortOf(ObjectAt("VegetableSeller"), 1.8f), 0.6f));
    Wait(0.3);
    ASSERT_EQ(Offered(), "VegetableSeller");
    PadPress(eng::Key::GamepadSouth);
    Wait(4);
    ASSERT_EQ(json::array({"VegetableSellerInterface"}), Live()["pages"]);
    ASSERT_NO_FATAL_FAILURE(FocusOn("EconomyUI/Pages/VegetableSellerInterface/SellHeld"));
    PadPress(eng::Key::GamepadSouth);
    EXPECT_GT(Live()["coins"].get<int>(), coinsBeforeSale);

    // Start pauses and resumes; the d-pad reaches the settings' sliders.
    PadPress(eng::Key::GamepadEast);
    PadPress(eng::Key::GamepadStart);
    EXPECT_EQ(json::array({"Settings"}), Live()["pages"]);
    // Down the settings page to a slider; right moves it.
    eng::Slider* slider = nullptr;
    for (int i = 0; i < 8 && !slider; ++i) {
        PadPress(eng::Key::GamepadDpadDown);
        eng::GameObject* focused = run->scene.Find(Live()["focus"].get<std::string>());
        slider = focused ? focused->GetComponent<eng::Slider>() : nullptr;
    }
    ASSERT_NE(slider, nullptr) << "the d-pad reaches the settings' sliders";
    const float before = slider->normalizedValue();
    PadPress(before < 0.9f ? eng::Key::GamepadDpadRight : eng::Key::GamepadDpadLeft);
    EXPECT_NEAR(std::fabs(slider->normalizedValue() - before), 0.1f, 0.02f);
    PadPress(eng::Key::GamepadStart);
    EXPECT_TRUE(Live()["pages"].empty());
    eng::Input::SetGamepadConnected(false);
}

}  // namespace
