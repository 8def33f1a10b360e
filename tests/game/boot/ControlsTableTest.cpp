// The controls help tells the truth: every row of the desktop control table is played with the keys
// it names, and each must do what the help says it does. A row without a check here fails, so the
// table cannot gain a promise nobody tried.
#include <functional>
#include <map>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "GameFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Key.h"
#include "game/core/Session.h"
#include "game/ui/ControlBindings.h"

namespace test {
namespace {

using game::ControlBinding;
using game::InputMode;

class ControlsTableTest : public GameFixture {
protected:
    eng::Vec3 PlayerAt() {
        const json p = Live()["player"]["position"];
        return {p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>()};
    }
    eng::Vec3 Look() const { return eng::Camera::main->transform().forward(); }
    // The chosen zoom. An obstacle behind the player shortens standingDistance, a separate value.
    float Zoom() { return Live()["camera"]["distance"].get<float>(); }
    std::string Name(eng::Key key) const { return std::string(eng::KeyName(key)); }
    // Waits two frames longer than the hold, so the key is up again before the caller measures
    // anything.
    void Hold(eng::Key key, double seconds) {
        Do("hold " + Name(key) + " " + std::to_string(seconds));
        Wait(seconds + 2 * kDt);
    }
    void Tap(eng::Key key) {
        Do("key tap " + Name(key));
        Wait(0.1);
    }
    // Moves the pointer `dx` pixels to the right of where it is.
    void Drag(float dx) {
        // The command takes absolute positions, so the last one is remembered: from 400, drags of
        // 120 and 100 go to 520 and then 620.
        pointerX_ += dx;
        Do("pointer " + std::to_string(pointerX_) + " 360");
        Wait(0.1);
    }
    float pointerX_ = 400.f;
    // Puts the player beside the first plot and a little above the ground, then gives them time to
    // land. The given item must have reached the inventory before the caller counts slots.
    void ToGardenWithSeed() {
        Do("give 1 1");
        Wait(0.1);
        const eng::Vec3 plot = run->scene.Find("Gardens/Garden0")->transform().position();
        Do(fmt::format("tp {} {} {}", plot.x, plot.y + 0.5f, plot.z + 2.5f));
        Wait(0.5);
    }
};

// One running game serves all rows, played in table order, so each check has to release its keys
// and close its pages for the next. The daily reward is closed first because the pause row expects
// Settings to be the only page, and the help because its row expects the first tap to show it.
TEST_F(ControlsTableTest, EveryDesktopRowDoesWhatTheHelpSays) {
    ASSERT_NO_FATAL_FAILURE(StartWithInput());
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Do("bots off");
    Wait(0.2);
    Do("ui HelpUI/ControlsHelp/Close");
    const game::ControlBindings table =
        game::ControlBindings::FromContent(game::Session::Of(run->scene).assets);
    // Without this an almost empty table would pass with hardly anything tried.
    ASSERT_GE(table.Rows(InputMode::Desktop).size(), 8u);

    // The functions capture the test's locals by reference and run only in the loop below. An
    // ASSERT inside one ends that row's check, not the whole test.
    const std::map<std::string, std::function<void(const ControlBinding&)>> checks{
        {"walk",
         [&](const ControlBinding& row) {
             for (eng::Key key : row.keys) {
                 // Measured afresh for each key, since opposite directions would otherwise cancel
                 // out.
                 const eng::Vec3 from = PlayerAt();
                 Hold(key, 0.4);
                 EXPECT_GT(glm::length(PlayerAt() - from), 0.3f) << Name(key) << " walks";
             }
         }},
        {"look",
         [&](const ControlBinding& row) {
             ASSERT_EQ(1u, row.keys.size());
             const eng::Vec3 before = Look();
             Drag(120.f);
             // A dot product of 0.9999 is a turn of about 0.8 degrees, so this allows for little
             // more than rounding.
             EXPECT_GT(glm::dot(before, Look()), 0.9999f) << "the mouse alone does not turn the camera";
             Do("key down " + Name(row.keys[0]));
             // The press has to be registered before the pointer moves, or part of the drag would
             // count as a move without the button.
             Wait(0.05);
             Drag(100.f);
             Do("key up " + Name(row.keys[0]));
             Wait(1.0);  // the camera eases after the character's turn
             // Rounding can push the dot product just past 1, where acos gives NaN and both
             // comparisons below would fail.
             const float turned = glm::degrees(std::acos(std::clamp(glm::dot(before, Look()), -1.f, 1.f)));
             EXPECT_GT(turned, 10.f) << "holding the button and moving the mouse looks around";
             EXPECT_LT(turned, 45.f) << "100 px at the default sensitivity is a moderate turn";
         }},
        {"zoom",
         [&](const ControlBinding& row) {
             const float before = Zoom();
             Do("scroll 3");
             Wait(0.5);
             EXPECT_FLOAT_EQ(before, Zoom()) << "the wheel alone does not zoom";
             Do("key down " + Name(row.keys[0]));
             Do("scroll 3");
             Wait(0.5);
             Do("key up " + Name(row.keys[0]));
             Wait(0.1);
             // Only a change is required, so the direction of the wheel does not matter.
             EXPECT_NE(before, Zoom()) << "the wheel with the button held zooms";
         }},
        {"field",
         [&](const ControlBinding& row) {
             // The click command below names no button, so the check holds only while the row's
             // key is the left one.
             ASSERT_EQ(eng::Key::Mouse0, row.keys.at(0));
             ToGardenWithSeed();
             const json items = Live()["inventory"]["items"];
             // Selects the last slot, where the new seed is expected: with two items this is
             // Alpha1 + 2 - 1 = Alpha2. It works for one to nine items.
             Tap(eng::Key(int(eng::Key::Alpha1) + int(items.size()) - 1));
             const size_t plants = Live()["plants"].size();
             Do("aim Gardens/Garden0");
             Do("click");
             Wait(0.2);
             EXPECT_EQ(plants + 1, Live()["plants"].size()) << "a click with a seed in hand plants it";
         }},
        {"jump",
         [&](const ControlBinding& row) {
             const float y = PlayerAt().y;
             Do("key tap " + Name(row.keys[0]));
             float highest = y;
             // The height is sampled every two frames and the highest kept, since a single reading
             // could fall before the rise or after the landing.
             for (int i = 0; i < 20; ++i) {
                 Wait(kDt * 2);
                 highest = std::max(highest, PlayerAt().y);
             }
             EXPECT_GT(highest, y + 0.2f) << "jumps";
             // Lets the player land before the next row begins.
             Wait(1.5);
         }},
        {"run",
         [&](const ControlBinding& row) {
             eng::Vec3 from = PlayerAt();
             // Walks one way and then runs back for the same time, so both distances are measured
             // over the same stretch. The run must cover over 1.2 times the walk.
             Hold(eng::Key::S, 0.5);
             const float walked = glm::length(PlayerAt() - from);
             from = PlayerAt();
             Do("key down " + Name(row.keys[0]));
             Hold(eng::Key::W, 0.5);
             Do("key up " + Name(row.keys[0]));
             EXPECT_GT(glm::length(PlayerAt() - from), walked * 1.2f) << "runs while held";
         }},
        {"use",
         [&](const ControlBinding& row) {
             const eng::Vec3 seller = run->scene.Find("SeedSeller")->transform().position();
             Do(fmt::format("tp {} {} {}", seller.x + 1.5f, seller.y + 0.5f, seller.z));
             Wait(0.6);
             Tap(row.keys[0]);
             Wait(4);
             EXPECT_EQ(json::array({"Shop"}), Live()["pages"]) << "E talks to the seller";
             // An open shop would still be listed when the pause row compares the pages.
             Do("ui EconomyUI/Pages/Shop/Close");
         }},
        {"slot",
         [&](const ControlBinding& row) {
             // The digits stand in slot order. The first two slots must hold different things for
             // the comparison below to mean anything.
             ASSERT_EQ(9u, row.keys.size());
             Tap(row.keys[0]);
             const json first = Live()["inventory"]["held"];
             Tap(row.keys[1]);
             EXPECT_NE(first, Live()["inventory"]["held"]) << "another digit holds another slot";
         }},
        {"pause",
         [&](const ControlBinding& row) {
             Tap(row.keys[0]);
             EXPECT_EQ(json::array({"Settings"}), Live()["pages"]);
             // The same key closes the page again, which also leaves the game unpaused for the
             // rows after it.
             Tap(row.keys[0]);
             EXPECT_TRUE(Live()["pages"].empty());
         }},
        {"help",
         [&](const ControlBinding& row) {
             Tap(row.keys[0]);
             EXPECT_NE(nullptr, run->scene.Find("HelpUI/ControlsHelp")) << "shown";
             EXPECT_TRUE(run->scene.Find("HelpUI/ControlsHelp")->activeSelf());
             Tap(row.keys[0]);
             // Hiding switches the object off without removing it, so it can still be found here.
             EXPECT_FALSE(run->scene.Find("HelpUI/ControlsHelp")->activeSelf());
         }},
    };
    // Goes through the table and not the map, so a row without a check fails. A check whose row
    // has gone is simply never run.
    for (const ControlBinding& row : table.Rows(InputMode::Desktop)) {
        SCOPED_TRACE(row.action);
        const auto check = checks.find(row.action);
        ASSERT_NE(check, checks.end()) << "the help promises '" << row.action << "' and nothing tries it";
        check->second(row);
    }
}

TEST_F(ControlsTableTest, EveryModeHasWordsForEachRowInEachLanguage) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const game::ControlBindings table =
        game::ControlBindings::FromContent(game::Session::Of(run->scene).assets);
    game::Session& session = game::Session::Of(run->scene);
    for (const char* lang : {"ru", "en", "tr"}) {
        SCOPED_TRACE(lang);
        session.language = lang;
        for (InputMode mode : {InputMode::Desktop, InputMode::Touch, InputMode::Gamepad}) {
            SCOPED_TRACE(std::string(game::ControlBindings::ModeName(mode)));
            // An empty table would make the loop below pass without looking up a single text.
            EXPECT_FALSE(table.Rows(mode).empty());
            EXPECT_TRUE(
                session.texts.Has("controls.title." + std::string(game::ControlBindings::ModeName(mode))));
            for (const ControlBinding& row : table.Rows(mode)) {
                // A row may have no gesture, and then needs no text for one. The action text is
                // required in any case.
                EXPECT_TRUE(row.gesture.empty() || session.texts.Has("controls.gesture." + row.gesture))
                    << row.gesture;
                EXPECT_TRUE(session.texts.Has("controls.action." + row.action)) << row.action;
                EXPECT_FALSE(
                    game::ControlBindings::ControlsText(row, session.texts, session.language).empty())
                    << row.action;
            }
        }
    }
}

}  // namespace
}  // namespace test
