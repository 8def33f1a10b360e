// The settings page keeps what its sliders show however it is left, the interface scale is applied
// at once and comes back after a restart, and no card outstays a pause over the page.
#include "GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Session.h"
#include "game/persistence/Saves.h"

namespace test {
namespace {

struct ClosingWay {
    const char* name;
    const char* command;  // empty: the window loses focus while the page is still open
};

class SettingsClosingTest : public GameFixture, public ::testing::WithParamInterface<ClosingWay> {
protected:
    eng::Slider* SliderOf(const std::string& row) {
        eng::GameObject* o = run->scene.Find("UI/Pages/Settings/Sliders/" + row + "/Slider");
        return o ? o->GetComponent<eng::Slider>() : nullptr;
    }
};

TEST_P(SettingsClosingTest, TheNewValuesAreKeptAndShownAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(StartWithInput());
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Wait(0.1);
    Do("ui HelpUI/ControlsHelp/Close");
    Do("ui UI/PauseButton");
    ASSERT_EQ(json::array({"Settings"}), Live()["pages"]);
    ASSERT_NE(nullptr, SliderOf("Volume"));
    SliderOf("Volume")->SetValue(0.4f);
    SliderOf("Music")->SetValue(0.7f);
    SliderOf("Sensitivity")->SetValue(240.f);
    SliderOf("InterfaceScale")->SetValue(1.1f);
    EXPECT_FLOAT_EQ(1.1f, eng::UiSystem::Of(run->scene).uiScale()) << "applied at once";

    const std::string way = GetParam().command;
    if (way.empty()) {
        game::Session::Of(run->scene)
            .Require<game::Saves>()
            .SaveProgress();  // what the window does when it loses focus
    } else {
        Do(way);
        Wait(0.1);
        EXPECT_TRUE(Live()["pages"].empty());
    }
    const json stored = State()["save"]["settings"];
    EXPECT_FLOAT_EQ(0.4f, stored["volume"].get<float>());
    EXPECT_FLOAT_EQ(0.7f, stored["musicVolume"].get<float>());
    EXPECT_FLOAT_EQ(240.f, stored["sensitivity"].get<float>());

    Start();
    EXPECT_FLOAT_EQ(0.4f, SliderOf("Volume")->value());
    EXPECT_FLOAT_EQ(0.7f, SliderOf("Music")->value());
    EXPECT_FLOAT_EQ(240.f, SliderOf("Sensitivity")->value());
    if (!way.empty()) {
        EXPECT_FLOAT_EQ(1.1f, SliderOf("InterfaceScale")->value());
        EXPECT_FLOAT_EQ(1.1f, eng::UiSystem::Of(run->scene).uiScale());
    }
}

// A card shown just before the game is paused goes on its own clock, so it never sits over the
// settings page's sliders for as long as the pause lasts.
TEST_F(SettingsClosingTest, ANotificationCardDoesNotOutstayAPause) {
    Start();
    Do("ui DailyRewardUI/Pages/DailyReward/Days/Day1");
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Wait(0.1);
    Do("ui HelpUI/ControlsHelp/Close");
    Do("ui UI/PauseButton");
    ASSERT_EQ(1u, Live()["notifications"].size());
    Wait(3.5);
    EXPECT_EQ(json::array({"Settings"}), Live()["pages"]);
    EXPECT_TRUE(Live()["notifications"].empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsClosingTest,
                         ::testing::Values(ClosingWay{"CloseButton", "ui UI/Pages/Settings/Close"},
                                           ClosingWay{"Resume", "ui UI/Pages/Settings/Panel/Resume"},
                                           ClosingWay{"Escape", "key tap Escape"},
                                           ClosingWay{"FocusLoss", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
