/*
 * Runs the console's "ui" command and its state report against a small scene with one HUD button
 * and one shop page. "ui" alone lists the visible buttons, "ui" with an ID presses that button,
 * and Live reads the "live" part of the state as JSON. The shop page starts hidden and its button
 * becomes reachable only through OpenPageByName, so the tests compare results before and after
 * that call.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Message.h"
#include "game/ui/PageManager.h"
#include "game/ui/ShellFixture.h"
#include "game/ui/UiConsole.h"

namespace game {
namespace {

using ::testing::HasSubstr;

class UiConsoleTest : public test::ShellFixture {
protected:
    UiConsoleTest() {
        RegisterUiConsole(console, scene);
        console.SetOutput([this](std::string_view text) { output += std::string(text) + "\n"; });
        pauseButton = AddButton("PauseButton", hud);
        // Counts real presses, so a test can tell a refused command from one that ran the
        // listener.
        pauseButton->onClick.Add([this] { ++pauseClicks; });
        manager = scene.CreateObject("Managers")->AddComponent<PageManager>();
        eng::GameObject* shopObject = Object("ShopPage", nullptr, false);
        shop = shopObject->AddComponent<Page>();
        shop->pageName = "Shop";
        // OpenPageByName can find the page only once it is in this list with its pageName set.
        manager->pages.emplace_back(shop);
        buyButton = AddButton("Buy", shopObject);
        // An explicit ID replaces the object path in the listing; the pause button has none and
        // appears as HUD/PauseButton.
        buyButton->SetControlId("Shop/Buy");
    }

    eng::Button* AddButton(const std::string& name, eng::GameObject* parent) {
        eng::GameObject* o = scene.CreateObject(name, parent);
        o->AddComponent<eng::RectTransform>();
        return o->AddComponent<eng::Button>();
    }

    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value.
    // After a failure the parse still runs, and it throws if the text is not JSON.
    nlohmann::json Live() {
        const auto result = console.State();
        EXPECT_FALSE(result.failed()) << result.text;
        return nlohmann::json::parse(result.text)["live"];
    }

    eng::Console console;
    std::string output;
    eng::Button* pauseButton = nullptr;
    eng::Button* buyButton = nullptr;
    PageManager* manager = nullptr;
    Page* shop = nullptr;
    int pauseClicks = 0;
};

TEST_F(UiConsoleTest, ListsTheButtonsShownNowOnePerLine) {
    auto result = console.Execute("ui");
    ASSERT_FALSE(result.failed()) << result.text;
    EXPECT_EQ(result.text, "HUD/PauseButton");
    manager->OpenPageByName("Shop");
    result = console.Execute("ui");
    // Lines are joined without a trailing newline, so the whole text can be compared.
    EXPECT_EQ(result.text, "HUD/PauseButton\nShop/Buy");
}

TEST_F(UiConsoleTest, PressesAShownButtonAndRefusesHiddenOrDisabledOnes) {
    EXPECT_FALSE(console.Execute("ui HUD/PauseButton").failed());
    EXPECT_EQ(pauseClicks, 1);

    auto hidden = console.Execute("ui Shop/Buy");
    EXPECT_TRUE(hidden.failed());
    EXPECT_THAT(hidden.text, HasSubstr("Shop/Buy"));

    pauseButton->interactable = false;
    auto disabled = console.Execute("ui HUD/PauseButton");
    EXPECT_TRUE(disabled.failed());
    EXPECT_THAT(disabled.text, HasSubstr("not interactable"));
    // Still 1: neither refused command reached the listener.
    EXPECT_EQ(pauseClicks, 1);

    // More than one argument is an error, not a press of the first.
    EXPECT_TRUE(console.Execute("ui a b").failed());
}

TEST_F(UiConsoleTest, LiveStateShowsPagesMessageNotificationsAndTutorial) {
    // No Message or Tutorial exists yet, and the report must still hold their keys with empty
    // values.
    auto live = Live();
    EXPECT_EQ(live["pages"], nlohmann::json::array());
    EXPECT_EQ(live["message"], "");
    EXPECT_EQ(live["notifications"], nlohmann::json::array());
    EXPECT_EQ(live["tutorial"]["text"], "");

    manager->OpenPageByName("Shop");
    Message* message = nullptr;
    scene.Load([&] {
        eng::GameObject* o = Object("Message");
        message = o->AddComponent<Message>();
        message->messageText = o->AddComponent<eng::Label>();
    });
    scene.Step(0.02);
    message->ShowMessage("Not enough coins");
    live = Live();
    EXPECT_EQ(live["pages"], nlohmann::json::array({"Shop"}));
    EXPECT_EQ(live["message"], "Not enough coins");
}

}  // namespace
}  // namespace game
