// The interface in a window, played with the pointer alone: each page opened through play, every
// button on it drawn inside the window and hit where it is drawn, and clicks doing what `ui ID` does.
#include <cstdlib>
#include <vector>

#include "WindowFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace test {

void WindowFixture::Snapshot(const std::string& name) {
    const char* folder = std::getenv("GREENPLOT_SCREENSHOTS");
    if (!folder || !*folder) return;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(135 / 255.f, 190 / 255.f, 235 / 255.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->BuildFrame(&run->scene, {float(kWidth), float(kHeight)}, {1.f, 1.f}, 0.0, {});
    renderer->RenderGl();
    std::vector<unsigned char> px(size_t(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    // Half size, rows flipped to PNG's top-down order: small files for the documentation.
    const int w = kWidth / 2, h = kHeight / 2;
    std::vector<unsigned char> out(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += px[(size_t(kHeight - 1 - (2 * y + dy)) * kWidth + 2 * x + dx) * 3 + c];
                out[(size_t(y) * w + x) * 3 + c] = static_cast<unsigned char>(sum / 4);
            }
    std::filesystem::create_directories(folder);
    const std::string file = (std::filesystem::path(folder) / (name + ".png")).string();
    EXPECT_TRUE(stbi_write_png(file.c_str(), w, h, 3, out.data(), w * 3)) << file;
}

namespace {

class WindowInterfaceTest : public WindowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Every button the console lists is inside the window; those of `page` are hit where drawn.
    void CheckButtons(const std::string& page) {
        const eng::GameObject* pageObject = nullptr;
        for (const auto& shown : eng::Button::Visible(run->scene)) {
            if (shown.controlId.rfind(page, 0) == 0 && !pageObject) pageObject = &shown.button->gameObject();
        }
        int onPage = 0;
        for (const auto& shown : eng::Button::Visible(run->scene)) {
            SCOPED_TRACE(shown.controlId);
            const eng::Rect r = ScreenRect(*shown.button);
            EXPECT_GE(r.min.x, 0.f);
            EXPECT_GE(r.min.y, 0.f);
            EXPECT_LE(r.max().x, float(kWidth));
            EXPECT_LE(r.max().y, float(kHeight));
            EXPECT_GT(r.size.x, 20.f);
            EXPECT_GT(r.size.y, 20.f);
            if (shown.controlId.rfind(page, 0) != 0) continue;
            ++onPage;
            // What the pointer finds there is the button or a part of it (an unusable one takes the
            // hit without acting on it).
            const eng::UiHit hit = eng::UiRaycast(run->scene, Centre(*shown.button));
            bool own = false;
            for (const eng::GameObject* o = hit.object; o && !own; o = o->parent())
                own = o == &shown.button->gameObject();
            EXPECT_TRUE(own) << "hit at its own rectangle: " << (hit.object ? hit.object->path() : "nothing");
            if (shown.interactable) {
                EXPECT_EQ(shown.button, hit.widget);
            }
        }
        EXPECT_GT(onPage, 0) << "no button of " << page << " is shown";
    }
    // Clicks the button with the pointer and expects exactly its listeners to run.
    void Click(const std::string& id) {
        eng::Button* b = Shown(id);
        ASSERT_NE(nullptr, b) << id << " is not shown";
        int clicks = 0;
        const auto listener = b->onClick.Add([&clicks] { ++clicks; });
        eng::Ref<eng::Button> keep(b);
        ClickAt(Centre(*b));
        if (eng::Button* still = keep.get()) still->onClick.Remove(listener);
        EXPECT_EQ(1, clicks) << id;
    }
    json Pages() { return Live()["pages"]; }
    std::string lang() const { return GetParam(); }
};

TEST_P(WindowInterfaceTest, EveryPageWorksWithThePointerAlone) {
    ASSERT_NO_FATAL_FAILURE(StartWindow(lang()));
    // A new player: the daily rewards first, the controls help once they are closed.
    EXPECT_EQ(nullptr, Shown("HelpUI/ControlsHelp/Close"));
    EXPECT_EQ(json::array({"DailyReward"}), Pages());
    Snapshot(lang() + "-daily-rewards");
    CheckButtons("DailyRewardUI/Pages/DailyReward");
    Click("DailyRewardUI/Pages/DailyReward/Days/Day1");
    json live = Live();
    ASSERT_EQ(2u, live["inventory"]["items"].size()) << "day 1 gave carrot seeds";
    EXPECT_EQ(2, live["inventory"]["items"][1]["amount"]);
    EXPECT_FALSE(Shown("DailyRewardUI/Pages/DailyReward/Days/Day1")->IsInteractable()) << "claimed once";
    Click("DailyRewardUI/Pages/DailyReward/Close");
    EXPECT_TRUE(Pages().empty());
    Frames(2);
    Snapshot(lang() + "-controls-help");
    CheckButtons("HelpUI/ControlsHelp");
    Click("HelpUI/ControlsHelp/Close");
    EXPECT_EQ(nullptr, Shown("HelpUI/ControlsHelp/Close"));
    Frames(30);
    Snapshot(lang() + "-hud");

    // The seed shop, through its seller.
    Do("use SeedSeller");
    Wait(4);
    ASSERT_EQ(json::array({"Shop"}), Pages());
    Snapshot(lang() + "-seed-shop");
    CheckButtons("EconomyUI/Pages/Shop");
    const int coins = Live()["coins"];
    Click("EconomyUI/Pages/Shop/Rows/Row0/Buy");
    live = Live();
    EXPECT_EQ(coins - 10, live["coins"]) << "a carrot seed costs 10";
    EXPECT_EQ(3, live["inventory"]["items"][1]["amount"]);

    // A click on the page never reaches the field behind it.
    Do("select 2");
    const size_t plants = Live()["plants"].size();
    const eng::Vec2 onPage{kWidth * 0.5f, kHeight * 0.45f};
    ClickAt(onPage);
    EXPECT_TRUE(eng::UiSystem::Of(run->scene).PointerOnInterface());
    EXPECT_EQ(plants, Live()["plants"].size());
    Click("EconomyUI/Pages/Shop/Close");
    EXPECT_TRUE(Pages().empty());

    Do("use GadgetSeller");
    Wait(4);
    ASSERT_EQ(json::array({"ShopGadget"}), Pages());
    Snapshot(lang() + "-gadget-shop");
    CheckButtons("EconomyUI/Pages/ShopGadget");
    Click("EconomyUI/Pages/ShopGadget/Close");

    Do("use VegetableSeller");
    Wait(4);
    ASSERT_EQ(json::array({"VegetableSellerInterface"}), Pages());
    Snapshot(lang() + "-vegetable-seller");
    CheckButtons("EconomyUI/Pages/VegetableSellerInterface");
    Click("EconomyUI/Pages/VegetableSellerInterface/SellAll");
    EXPECT_EQ(json::array({"VegetableSellerInterface"}), Pages()) << "nothing to sell: the page stays";
    Click("EconomyUI/Pages/VegetableSellerInterface/Close");
    EXPECT_TRUE(Pages().empty());

    // The inventory panel and the pause page, from their HUD buttons.
    Click("InventoryUI/InventoryButton");
    Frames(2);
    Snapshot(lang() + "-inventory");
    CheckButtons("InventoryUI/InventoryPanel");
    Click("InventoryUI/InventoryPanel/CloseButton");
    EXPECT_EQ(nullptr, Shown("InventoryUI/InventoryPanel/CloseButton"));

    Click("UI/PauseButton");
    EXPECT_EQ(json::array({"Settings"}), Pages());
    EXPECT_EQ(0.f, eng::Time::timeScale());
    Snapshot(lang() + "-pause");
    CheckButtons("UI/Pages/Settings");
    Click("UI/Pages/Settings/Panel/Resume");
    EXPECT_TRUE(Pages().empty());
    EXPECT_GT(eng::Time::timeScale(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowInterfaceTest, ::testing::Values("en", "ru", "tr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace test
