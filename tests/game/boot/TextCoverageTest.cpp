// Every page in each language: no text the player should read is empty, and the interface's fonts
// have every letter of every text shown.
#include <set>

#include "GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/uidraw/UiRenderer.h"
#include "engine/uidraw/UiText.h"
#include "game/ui/LocalizedLabel.h"

namespace {

class TextCoverageTest : public test::GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The labels the player can see now: every letter drawable; authored titles and words on
    // buttons never empty.
    void CheckShownTexts(const std::string& where) {
        SCOPED_TRACE(where);
        int seen = 0;
        for (eng::Label* label : run->scene.FindObjectsOfType<eng::Label>()) {
            if (!label->isActiveAndEnabled() || !eng::Canvas::RootOf(label->gameObject())) continue;
            const std::string text = label->plainText();
            const std::string path = label->gameObject().path();
            if (label->gameObject().GetComponent<game::LocalizedLabel>())
                EXPECT_FALSE(text.empty()) << path << " has no " << GetParam() << " text";
            const auto missing = eng::UiText::MissingGlyphs(renderer.fonts(), label->Runs(),
                                                            eng::UiText::LabelFace(label->fontSize));
            EXPECT_TRUE(missing.empty()) << path << ": '" << text << "' has a letter the fonts lack (U+"
                                         << std::hex << (missing.empty() ? 0u : missing.front()) << ")";
            if (!text.empty()) ++seen;
        }
        // A button's words sit on a child named "Text" (a slot's count may well be empty).
        for (const auto& shown : eng::Button::Visible(run->scene)) {
            for (const eng::GameObject* child : shown.button->gameObject().children()) {
                const eng::Label* words = child->GetComponent<eng::Label>();
                if (child->name() == "Text" && words && child->activeInHierarchy())
                    EXPECT_FALSE(words->plainText().empty()) << shown.controlId << " has empty words";
            }
        }
        EXPECT_GT(seen, 3);
    }
    void Open(const std::string& seller) {
        Do("use " + seller);
        Wait(4);
    }

    // CheckShownTexts asks this renderer for its fonts, so it is set up before the first check.
    eng::UiRenderer renderer;
};

TEST_P(TextCoverageTest, EveryPageHasAllItsTextsInTheLanguage) {
    renderer.Init(false);
    renderer.BuildFrame(nullptr, {1280.f, 720.f}, {1.f, 1.f}, test::kDt, {});
    game::BootOptions options;
    run = std::make_unique<test::GameRun>();
    run->console.SetOutput([](std::string_view) {});
    options.content = GREENPLOT_CONTENT_DIR;
    options.store = dir / "settings.db";
    options.language = GetParam();
    ASSERT_TRUE(run->boot.Build(run->scene, run->console, options));
    Wait(0.1);

    CheckShownTexts("first start: the daily rewards");
    Do("ui DailyRewardUI/Pages/DailyReward/Days/Day1");
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Wait(0.5);
    CheckShownTexts("the controls help over the HUD, a notification and seeds in hand");
    Do("ui HelpUI/ControlsHelp/Close");
    Open("SeedSeller");
    CheckShownTexts("seed shop");
    Open("GadgetSeller");
    CheckShownTexts("gadget shop");
    Open("VegetableSeller");
    CheckShownTexts("vegetable seller");
    Do("ui EconomyUI/Pages/VegetableSellerInterface/PriceAll");
    Wait(2);
    CheckShownTexts("the seller speaking");
    Do("ui EconomyUI/Pages/VegetableSellerInterface/Close");
    Do("ui InventoryUI/InventoryButton");
    CheckShownTexts("inventory");
    Do("ui InventoryUI/InventoryPanel/CloseButton");
    Do("ui UI/PauseButton");
    CheckShownTexts("pause");
    Do("ui UI/Pages/Settings/Panel/Help");
    CheckShownTexts("controls help from the pause page");
    Do("ui HelpUI/ControlsHelp/Close");
    Do("ui UI/Pages/Settings/Panel/Resume");

    // The countdown before an interstitial, then the ad itself.
    Do("ad soon");
    Wait(0.5);
    CheckShownTexts("the countdown before an ad");
    Wait(3);
    CheckShownTexts("an interstitial on screen");
}

// The second argument turns the code into the test's suffix, so a failure reads as ".../tr"
// instead of ".../2".
INSTANTIATE_TEST_SUITE_P(Languages, TextCoverageTest, ::testing::Values("ru", "en", "tr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
