// The whole game, headless: the use prompt, the sellers' lines and the name tags never cover one
// another on screen, and a plot's "Buy plot" prompt stands on its plot wherever the player walks.
#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "GameFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/LabelLayout.h"
#include "engine/render/LabelPriority.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Session.h"
#include "game/interaction/FollowWorld.h"
#include "game/interaction/InteractionManager.h"

namespace {

class LabelsOverTheWorldTest : public test::GameFixture {
protected:
    // One drawn label as copied values, so a failed check can still name both labels of an
    // overlapping pair.
    struct Shown {
        std::string name;
        eng::Rect box;
    };
    // The labels drawn now, at least half shown, with their boxes on screen.
    std::vector<Shown> ShownLabels() {
        std::vector<Shown> out;
        const auto* layout = run->scene.GetSystem<eng::LabelLayout>();
        // Without a layout or a main camera the list is empty, and an overlap check over it passes
        // with nothing compared.
        if (!layout || !eng::Camera::main) return out;
        for (const eng::LabelPriority* label : layout->labels()) {
            eng::Rect box;
            float depth = 0.f;
            // A label that gives way fades rather than vanishing, so one at half alpha or less
            // counts as gone and may lie under another. ScreenBox fills `box` and `depth`; its
            // result decides whether the label has a box to compare at all.
            if (label->yieldAlpha() > 0.5f &&
                eng::LabelLayout::ScreenBox(*label, *eng::Camera::main, box, depth))
                out.push_back({label->gameObject().name(), box});
        }
        return out;
    }
    // The comparisons are strict, so boxes that only share an edge do not overlap: x spans 0 to 10
    // and 10 to 20 fail on 10 < 10.
    static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    }
    // Counts the labels giving way at this moment, including those ShownLabels leaves out because
    // they have faded. Call it only after Start: the layout is used without a null check.
    size_t Yielding() {
        const auto& labels = run->scene.GetSystem<eng::LabelLayout>()->labels();
        return std::count_if(labels.begin(), labels.end(), [](auto* l) { return l->yielding(); });
    }
};

TEST_F(LabelsOverTheWorldTest, PromptsSpeechAndNameTagsNeverCoverOneAnother) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Wait(0.1);
    Do("ui HelpUI/ControlsHelp/Close");
    // Where labels crowd: at a plot's edge (the prompt over the player), at each seller while it
    // speaks, and among the wandering bots.
    const char* places[] = {"-3.5 0.93 7.5", "3.5 0.93 -7.5", "8 0.93 -8.6",
                            "0 0.93 -8.6",   "-8 0.93 -8.6",  "0 0.93 0"};
    // A sum over all samples, not a number of distinct labels: one label yielding through all 12
    // samples at a place adds 12.
    size_t gaveWay = 0;
    for (const char* at : places) {
        SCOPED_TRACE(at);
        Do(std::string("tp ") + at);
        Wait(0.6);
        // The text of the z coordinate marks the sellers' places, three of the six. Moving a
        // seller's stand to another z means changing this suffix too, or the seller is never
        // spoken to.
        if (std::string(at).ends_with("-8.6")) Do("use");  // the seller greets the player
        // Twelve samples 15 frames apart cover three seconds, so speech coming and going and bots
        // passing by are caught at several stages.
        for (int sample = 0; sample < 12; ++sample) {
            Wait(0.25);
            const auto shown = ShownLabels();
            // Starting `j` after `i` compares each pair once and never a label with itself: four
            // labels make six checks.
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(Overlap(shown[i].box, shown[j].box))
                        << shown[i].name << " and " << shown[j].name << " overlap";
            gaveWay += Yielding();
        }
        // Whichever page the seller opened is closed again (the others answer that they are not shown).
        for (const char* page : {"Shop", "VegetableSellerInterface"})
            run->console.Execute(std::string("ui EconomyUI/Pages/") + page + "/Close");
    }
    // Keeps the test from passing emptily: if no label ever yielded, the places chosen did not
    // crowd the labels and the overlap checks proved little.
    EXPECT_GT(gaveWay, 0u) << "somewhere a label had to give way";
}

TEST_F(LabelsOverTheWorldTest, APlotsPromptStandsOnThePlotWherePlayerWalks) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Wait(0.1);
    Do("ui HelpUI/ControlsHelp/Close");
    Do("bots off");
    const auto* chooser = game::Session::Of(run->scene).Get<game::InteractionManager>();
    // One prompt serves every plot, so it is fetched once here and read again after each walk.
    const game::FollowWorld* prompt = chooser->followInteraction.get();
    ASSERT_NE(nullptr, prompt);
    // Counting starts at 1 because Garden0 is the open plot, where the planting tests sow without
    // buying.
    for (int n = 1; n < 8; ++n) {
        SCOPED_TRACE(n);
        const std::string garden = "Gardens/Garden" + std::to_string(n);
        const eng::Vec3 plot = run->scene.Find(garden)->transform().position();
        const eng::Vec3 edge =
            run->scene.Find(garden + "/BuyGarden" + std::to_string(n))->transform().position();
        // Walk along the plot's edge: the prompt keeps to one point on the plot.
        std::optional<eng::Vec3> anchor;
        for (float along : {-1.5f, 0.f, 1.5f}) {
            // Stands 0.8 beyond the edge on the side away from the plot's centre. With the plot at
            // z 5, an edge at z 7 gives 7.8 and an edge at z 3 gives 2.2.
            const eng::Vec3 stand{edge.x + along, 0.93f, edge.z + (edge.z > plot.z ? 0.8f : -0.8f)};
            Do(fmt::format("tp {} {} {}", stand.x, stand.y, stand.z));
            // The player faces the plot, as one who walked up to it does.
            run->scene.Find("Players/Player")
                ->transform()
                .SetRotation(
                    eng::LookRotation(glm::normalize(eng::Vec3{plot.x - stand.x, 0.f, plot.z - stand.z})));
            Wait(0.5);
            // Fatal, because if another object were offered the prompt would be following that one
            // and the position checks below would measure the wrong thing.
            ASSERT_EQ("BuyGarden" + std::to_string(n), Live()["interaction"]["object"]);
            const eng::Vec3 at = prompt->lookAt.get()->transform().position() + prompt->offset;
            EXPECT_LT(std::abs(at.x - plot.x), 3.f) << "over the plot";
            EXPECT_LT(std::abs(at.z - plot.z), 3.f) << "over the plot";
            EXPECT_LT(at.y, 0.2f) << "on its ground, not in the air before it";
            // The first stand has nothing to compare with; each later one is compared with the
            // stand before it. The anchor is declared inside the plot loop, so it starts empty for
            // each plot.
            if (anchor) EXPECT_LT(glm::distance(*anchor, at), 1e-3f);
            anchor = at;
            // And the prompt is drawn whole on the screen.
            const eng::Rect r = prompt->GetComponent<eng::RectTransform>()->screenRect();
            // The bounds below allow one pixel of slack on each side for rounding.
            const eng::Vec2 screen = eng::Camera::main->screenSize;
            EXPECT_GE(r.min.x, -1.f);
            EXPECT_GE(r.min.y, -1.f);
            EXPECT_LE(r.max().x, screen.x + 1.f);
            EXPECT_LE(r.max().y, screen.y + 1.f);
        }
    }
}

}  // namespace

namespace {

class CardAndCaptionTest : public test::GameFixture {
protected:
    // Gives the live transform, not a copy, so a test can move the widget through it. The path
    // must exist and carry a RectTransform, and the reference must not be kept across another
    // Start.
    eng::RectTransform& Rect(const std::string& path) {
        return *run->scene.Find(path)->GetComponent<eng::RectTransform>();
    }
    float Shown(const std::string& path) { return eng::FaderGroup::AlphaOf(*run->scene.Find(path)); }
};

TEST_F(CardAndCaptionTest, TheHeldItemsCaptionGivesWayToAPlantsGrowthCard) {
    ASSERT_NO_FATAL_FAILURE(StartWithInput());
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Wait(1.0);
    Do("ui HelpUI/ControlsHelp/Close");
    Do("bots off");
    Do("give 1 3");
    // Key 2 takes the second quick slot, where the given item has to land: the caption needs
    // something in the hand, and the click below needs a seed to plant.
    Do("key tap 2");
    Wait(0.2);
    ASSERT_NE("", Live()["inventory"]["caption"].get<std::string>());
    const eng::Vec3 plot = run->scene.Find("Gardens/Garden0")->transform().position();
    Do(fmt::format("tp {} 0.93 {}", plot.x, plot.z + 2.5f));
    Wait(0.5);
    // Projected only after the teleport's frames have run, so the click uses the view the player
    // has from the new place.
    const eng::Vec3 at = eng::Camera::main->WorldToScreenPoint(plot);
    Do(fmt::format("click {} {}", at.x, at.y));
    Wait(0.2);
    const test::json plants = Live()["plants"];
    ASSERT_EQ(1u, plants.size());
    Do("aim " + plants[0]["object"].get<std::string>());
    Wait(0.2);
    ASSERT_TRUE(Live()["fieldInfo"]["shown"].get<bool>());
    // The caption is brought under the card, as it is when the pointer is low on the screen.
    eng::RectTransform& caption = Rect("InventoryUI/Caption");
    const eng::Rect card = Rect("FieldUI/FieldInfo").screenRect();
    // Screen boxes are in pixels but anchoredPosition is in canvas units, hence the division. At a
    // scale of 2, a gap of 200 pixels becomes a move of 100 units.
    const float scale = caption.canvas()->scaleFactor();
    caption.anchoredPosition += (card.center() - caption.screenRect().center()) / scale;
    Wait(0.5);
    // Proves the move worked; without a real overlap the caption would have no reason to fade.
    ASSERT_TRUE(caption.screenRect().Overlaps(card, 0.f));
    EXPECT_GT(Shown("FieldUI/FieldInfo"), 0.9f) << "the card the pointer asked for stays";
    EXPECT_LT(Shown("InventoryUI/Caption"), 0.1f) << "the caption under it gives way";
    // Moved clear again, the caption comes back.
    caption.anchoredPosition.y += (card.size.y + caption.screenRect().size.y) / scale + 40.f;
    // The caption was lifted by both full heights plus 40 units. Boxes sharing a centre part after
    // half the summed heights, so the gap is ample.
    Wait(0.5);
    EXPECT_GT(Shown("InventoryUI/Caption"), 0.9f);
}

}  // namespace

namespace {

TEST_F(CardAndCaptionTest, TheUsePromptHidesWhileASellersPageIsOpenAndComesBackAfter) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Wait(1.0);
    Do("ui HelpUI/ControlsHelp/Close");
    Do("bots off");
    eng::GameObject* player = run->scene.Find("Players/Player");
    const eng::Vec3 seller = run->scene.Find("SeedSeller")->transform().position();
    // The direction from the seller to the player, flattened to the ground. For an offset of (3,
    // 0, 4) the unit vector is (0.6, 0, 0.8), and the stand lies (1.08, 0, 1.44) from the seller.
    // The two must not share x and z, or there is no direction to normalize.
    eng::Vec3 back = player->transform().position() - seller;
    back.y = 0.f;
    const eng::Vec3 stand = seller + glm::normalize(back) * 1.8f;
    Do(fmt::format("tp {} 0.93 {}", stand.x, stand.z));
    player->transform().SetRotation(eng::LookRotation(-glm::normalize(back)));
    Wait(1.5);
    ASSERT_EQ("SeedSeller", Live()["interaction"]["object"]);
    ASSERT_TRUE(Live()["interaction"]["promptShown"].get<bool>());
    Do("use");
    // The greeting runs before the shop opens, so the prompt is judged only in polls where the
    // shop is the one open page.
    for (int s = 0; s < 10; ++s) {
        Wait(0.5);
        const test::json live = Live();
        if (live["pages"] == test::json::array({"Shop"})) {
            EXPECT_FALSE(live["interaction"]["promptShown"].get<bool>()) << "at " << s;
        }
    }
    // No frame runs between the last poll and this line, so passing here also means the check in
    // the loop ran at least once.
    ASSERT_EQ(test::json::array({"Shop"}), Live()["pages"]);
    Do("ui EconomyUI/Pages/Shop/Close");
    Wait(1.5);
    // The player has not moved, so the same seller must be on offer again for the prompt to
    // return.
    EXPECT_EQ("SeedSeller", Live()["interaction"]["object"]);
    EXPECT_TRUE(Live()["interaction"]["promptShown"].get<bool>());
}

}  // namespace

namespace {

TEST_F(CardAndCaptionTest, TheSellersButtonsKeepTheirWordsClearOfTheirSymbols) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Wait(1.0);
    Do("ui HelpUI/ControlsHelp/Close");
    Do("use VegetableSeller");
    // Stops as soon as the page is up, and gives up after five seconds.
    for (int s = 0; s < 10 && Live()["pages"] != test::json::array({"VegetableSellerInterface"}); ++s)
        Wait(0.5);
    ASSERT_EQ(test::json::array({"VegetableSellerInterface"}), Live()["pages"]);
    for (const char* name : {"PriceHeld", "PriceAll", "SellHeld", "SellAll"}) {
        SCOPED_TRACE(name);
        const std::string button = std::string("EconomyUI/Pages/VegetableSellerInterface/") + name;
        // The symbol's place follows the face's height, not its width: on a face 50 pixels high it
        // spans 9 to 47 from the left, so the words may start at 47, which is 0.18 + 0.76 = 0.94
        // of the height.
        const eng::Rect face = Rect(button).screenRect();
        const eng::Rect words = Rect(button + "/Text").screenRect();
        // The painter draws the symbol in a square 0.76 of the face's height, 0.18 of it in from the left.
        EXPECT_GE(words.min.x, face.min.x + 0.94f * face.size.y) << "the words start on the symbol";
        EXPECT_LE(words.max().x, face.max().x);
    }
}

}  // namespace
