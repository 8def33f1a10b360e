/*
 * Puts a tutorial into a test scene and checks that the saved step, the label's text and the guide
 * line agree. Build creates the objects and runs one frame, and the tests read results only after
 * it. NextStep then moves the tutorial on, and the tests compare the save's trainingState with the
 * label and with the line's two points, where point 0 is the start at the player and point 1 is
 * the end at the step's target. Restart destroys and rebuilds the objects over the same open
 * store, so only saved state carries over.
 */
#include <filesystem>
#include <optional>

#include <gmock/gmock.h>

#include "engine/assets/AssetLoader.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/TempFolder.h"
#include "game/core/PlayerLink.h"
#include "game/core/Session.h"
#include "game/persistence/Saves.h"
#include "game/ui/ShellFixture.h"
#include "game/ui/Tutorial.h"

namespace game {
namespace {

// The tutorial over a real save store in a temporary file, so restarts read back what was saved.
class TutorialTest : public test::ShellFixture {
protected:
    // Store and texts go into the session before a test can call Build, so they are in place when
    // the components load.
    TutorialTest() {
        EXPECT_TRUE(store.Open(folder / "tutorial.db"));
        Session::Of(scene).store = &store;
        eng::AssetLoader loader(GREENPLOT_CONTENT_DIR);
        Session::Of(scene).texts.Load(loader);
    }
    // The body of a destructor runs before the members are destroyed, so the database is closed
    // while its folder object still exists.
    ~TutorialTest() override { store.Close(); }

    // The scene's tutorial objects as they load: save store, guide targets, text, line, tutorial.
    void Build(int trainingState = -1) {
        scene.Load([&] {
            saves = scene.CreateObject("Saves")->AddComponent<Saves>();
            for (int i = 0; i < 3; ++i) {
                eng::GameObject* point = scene.CreateObject("Target" + std::to_string(i));
                point->transform().SetPosition({float(i) * 10.f, 0.f, 5.f});
                targets.push_back(point);
            }
            text = Object("TutorialText")->AddComponent<eng::Label>();
            eng::GameObject* lineObject = scene.CreateObject("TutorialLine");
            drawn = lineObject->AddComponent<eng::LineRenderer>();
            line = lineObject->AddComponent<TutorialLine>();
            line->_lineRenderer = drawn;
            tutorial = scene.CreateObject("Tutorial")->AddComponent<Tutorial>();
            tutorial->tutorialText = text;
            tutorial->_tutorialLine = line;
            for (eng::GameObject* t : targets) tutorial->_tutorialLinePositions.emplace_back(t);
        });
        // The default of -1 keeps what the store gave. A value of 0 or more replaces it before the
        // frame below, so Build(4) first shows the tutorial as already finished.
        if (trainingState >= 0) saves->Save.playerData.trainingState = trainingState;
        scene.Step(0.02);  // first activation shows the saved step
    }

    // HUD and UISound survive the loop, so the label is destroyed separately first. Build gets no
    // state here, which leaves the store as the only source of the step.
    void Restart() {
        scene.DestroyImmediate(&text->gameObject());
        for (eng::GameObject* root : scene.roots()) {
            if (root->name() != "HUD" && root->name() != "UISound") scene.DestroyImmediate(root);
        }
        // Build appends to this list. Without the clear, the new tutorial would get six positions,
        // the first three pointing at destroyed objects.
        targets.clear();
        Build();
    }

    // Where the line should end for target i: the object's position raised by 0.5, so Target(2) is
    // (20, 0.5, 5).
    eng::Vec3 Target(int i) const { return eng::Vec3{float(i) * 10.f, 0.5f, 5.f}; }

    TempFolder folder;  // its own per run: test processes run side by side
    eng::SettingsStore store;
    Saves* saves = nullptr;
    std::vector<eng::GameObject*> targets;
    eng::Label* text = nullptr;
    eng::LineRenderer* drawn = nullptr;
    TutorialLine* line = nullptr;
    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, ANewSaveShowsTheFirstStepWithTheLineToTheSeedShop) {
    Build();
    EXPECT_EQ(Session::Of(scene).Get<Tutorial>(), tutorial);
    EXPECT_EQ(tutorial->currentStep(), 0);
    EXPECT_EQ(text->text(), "Buy carrot seeds");
    EXPECT_EQ(tutorial->shownText(), "Buy carrot seeds");
    EXPECT_TRUE(line->shown());
    EXPECT_EQ(line->points()[1], Target(0));
}

TEST_F(TutorialTest, EachStepAdvancesOnceWithItsTextAndTargetAndIsSavedAtOnce) {
    Build();
    struct Step {
        int state;
        const char* text;
        int target;
    };
    // Planting and harvesting share target 1, so the line stays put between states 1 and 2 while
    // the text changes.
    const Step steps[] = {{1, "Plant carrot seeds", 1}, {2, "Harvest carrots", 1}, {3, "Sell carrots", 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        // Taken anew for each step, so the check below proves exactly one write per NextStep,
        // neither delayed nor repeated.
        const int writes = saves->writeCount();
        tutorial->NextStep();
        EXPECT_EQ(saves->Save.playerData.trainingState, s.state);
        EXPECT_EQ(saves->writeCount(), writes + 1);
        EXPECT_EQ(text->text(), s.text);
        EXPECT_TRUE(text->enabled());
        EXPECT_TRUE(drawn->isActiveAndEnabled());
        EXPECT_TRUE(tutorial->lineShown());
        EXPECT_EQ(line->points()[1], Target(s.target));
    }
    // The fourth call goes past the last step with a text: the state becomes 4, which counts as
    // finished.
    tutorial->NextStep();
    EXPECT_EQ(saves->Save.playerData.trainingState, 4);
    // Hidden for good: the text with its banner and the line's drawing, not only their logic.
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(drawn->isActiveAndEnabled());
    EXPECT_FALSE(tutorial->lineShown());
    EXPECT_EQ(tutorial->shownText(), "");
    // Later frames must not switch the drawing back on.
    Run(1.0);
    EXPECT_FALSE(drawn->isActiveAndEnabled());
}

// Two steps from a new save give state 2, and the rebuilt objects can know it only from the store.
TEST_F(TutorialTest, ARestartContinuesAtTheSavedStep) {
    Build();
    tutorial->NextStep();
    tutorial->NextStep();
    Restart();
    EXPECT_EQ(saves->Save.playerData.trainingState, 2);
    EXPECT_EQ(text->text(), "Harvest carrots");
    EXPECT_EQ(line->points()[1], Target(1));
}

TEST_F(TutorialTest, AFinishedTutorialStaysHidden) {
    // 4 is the state the last NextStep leaves and 7 lies beyond it; both must hide the text and
    // the line.
    for (int state : {4, 7}) {
        SCOPED_TRACE(state);
        Build(state);
        EXPECT_FALSE(text->enabled());
        EXPECT_FALSE(drawn->isActiveAndEnabled());
        Restart();
    }
}

TEST_F(TutorialTest, TheTextFollowsTheLanguageAndAnUnknownOneShowsTheLineWithEmptyText) {
    struct Case {
        const char* language;
        const char* text;
    };
    // Language codes match exactly, case included: "EN" is as unknown as "de" and gives an empty
    // text.
    const Case cases[] = {{"ru", "Купите семена моркови"},
                          {"tr", "Havuç tohumu satın alın"},
                          {"en", "Buy carrot seeds"},
                          {"de", ""},
                          {"EN", ""}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Session::Of(scene).language = c.language;
        // Initialize picks the text again for the language just set. The step stays 0, so the line
        // keeps ending at target 0.
        tutorial->Initialize();
        EXPECT_EQ(text->text(), c.text);
        EXPECT_TRUE(line->shown());
        EXPECT_EQ(line->points()[1], Target(0));
    }
}

TEST_F(TutorialTest, TheLineScrollsItsTextureAlongAtTwoAndAHalfPerSecond) {
    Build();
    const float before = line->textureOffsetX();
    Run(1.0, 0.25);
    // One second at 2.5 per second lowers the offset by 2.5. The second run has time scale 0 and
    // adds nothing, so the total stays at -2.5.
    EXPECT_NEAR(line->textureOffsetX() - before, -2.5f, 1e-4f);
    eng::Time::SetTimeScale(0.f);
    Run(1.0, 0.25);
    EXPECT_NEAR(line->textureOffsetX() - before, -2.5f, 1e-4f);
}

TEST_F(TutorialTest, TheLineStartsAtTheRealPlayerWhileThereIsOne) {
    Build();
    EXPECT_EQ(line->points()[0], eng::Vec3{});
    std::optional<eng::Vec3> player = eng::Vec3{3.f, 1.f, -2.f};
    // The lambda captures the local by reference, so the reset further down changes what the
    // session reports. Without a player the start is the origin, not raised; with one at height 1
    // it is raised by 0.5 to 1.5.
    Session::Of(scene).player.position = [&] { return player; };
    scene.Step(0.02);
    EXPECT_EQ(line->points()[0], (eng::Vec3{3.f, 1.5f, -2.f}));
    player.reset();  // the player is gone: the line keeps its last start
    scene.Step(0.02);
    EXPECT_EQ(line->points()[0], (eng::Vec3{3.f, 1.5f, -2.f}));
}

TEST_F(TutorialTest, WithoutASaveDocumentNextStepDoesNothing) {
    Build();
    // Destroying the object also takes Saves out of the session, as the assertion confirms.
    // NextStep must then leave the first step's text instead of moving on to planting.
    scene.DestroyImmediate(&saves->gameObject());
    ASSERT_EQ(Session::Of(scene).Get<Saves>(), nullptr);
    tutorial->NextStep();
    EXPECT_EQ(text->text(), "Buy carrot seeds");
}

}  // namespace
}  // namespace game
