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
#include "engine/ui/RectTransform.h"
#include "game/core/Session.h"
#include "game/interaction/FollowWorld.h"
#include "game/interaction/InteractionManager.h"

namespace {

class LabelsOverTheWorldTest : public test::GameFixture {
protected:
    struct Shown {
        std::string name;
        eng::Rect box;
    };
    // The labels drawn now, at least half shown, with their boxes on screen.
    std::vector<Shown> ShownLabels() {
        std::vector<Shown> out;
        const auto* layout = run->scene.GetSystem<eng::LabelLayout>();
        if (!layout || !eng::Camera::main) return out;
        for (const eng::LabelPriority* label : layout->labels()) {
            eng::Rect box;
            float depth = 0.f;
            if (label->yieldAlpha() > 0.5f &&
                eng::LabelLayout::ScreenBox(*label, *eng::Camera::main, box, depth))
                out.push_back({label->gameObject().name(), box});
        }
        return out;
    }
    static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    }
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
    size_t gaveWay = 0;
    for (const char* at : places) {
        SCOPED_TRACE(at);
        Do(std::string("tp ") + at);
        Wait(0.6);
        if (std::string(at).ends_with("-8.6")) Do("use");  // the seller greets the player
        for (int sample = 0; sample < 12; ++sample) {
            Wait(0.25);
            const auto shown = ShownLabels();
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
    EXPECT_GT(gaveWay, 0u) << "somewhere a label had to give way";
}

TEST_F(LabelsOverTheWorldTest, APlotsPromptStandsOnThePlotWherePlayerWalks) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Do("ui DailyRewardUI/Pages/DailyReward/Close");
    Wait(0.1);
    Do("ui HelpUI/ControlsHelp/Close");
    Do("bots off");
    const auto* chooser = game::Session::Of(run->scene).Get<game::InteractionManager>();
    const game::FollowWorld* prompt = chooser->followInteraction.get();
    ASSERT_NE(nullptr, prompt);
    for (int n = 1; n < 8; ++n) {
        SCOPED_TRACE(n);
        const std::string garden = "Gardens/Garden" + std::to_string(n);
        const eng::Vec3 plot = run->scene.Find(garden)->transform().position();
        const eng::Vec3 edge =
            run->scene.Find(garden + "/BuyGarden" + std::to_string(n))->transform().position();
        // Walk along the plot's edge: the prompt keeps to one point on the plot.
        std::optional<eng::Vec3> anchor;
        for (float along : {-1.5f, 0.f, 1.5f}) {
            Do(fmt::format("tp {} 0.93 {}", edge.x + along, edge.z + (edge.z > plot.z ? 0.8f : -0.8f)));
            Wait(0.5);
            ASSERT_EQ("BuyGarden" + std::to_string(n), Live()["interaction"]["object"]);
            const eng::Vec3 at = prompt->lookAt.get()->transform().position() + prompt->offset;
            EXPECT_LT(std::abs(at.x - plot.x), 3.f) << "over the plot";
            EXPECT_LT(std::abs(at.z - plot.z), 3.f) << "over the plot";
            EXPECT_LT(at.y, 0.2f) << "on its ground, not in the air before it";
            if (anchor) EXPECT_LT(glm::distance(*anchor, at), 1e-3f);
            anchor = at;
            // And the prompt is drawn whole on the screen.
            const eng::Rect r = prompt->GetComponent<eng::RectTransform>()->screenRect();
            const eng::Vec2 screen = eng::Camera::main->screenSize;
            EXPECT_GE(r.min.x, -1.f);
            EXPECT_GE(r.min.y, -1.f);
            EXPECT_LE(r.max().x, screen.x + 1.f);
            EXPECT_LE(r.max().y, screen.y + 1.f);
        }
    }
}

}  // namespace
