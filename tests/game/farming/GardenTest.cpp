/*
 * Takes garden plots through buying, refusal, restart and refresh, and checks what the player sees
 * against what is saved. A test starts a session, sets the coins in the live save document, runs a
 * trigger's action, and then compares the plot, the wallet, the stored text and the recorded
 * sounds. The unlocked flags live in the save document, indexed by plot id, and a second start on
 * the same store reads them back. Each start makes a new scene, so plots and triggers have to be
 * fetched again after it. Stored text is written on another thread and must be waited for before
 * it is read.
 */
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/console/Console.h"
#include "engine/ui/Label.h"
#include "game/audio/UISound.h"
#include "game/economy/ValueSystem.h"
#include "game/farming/BuyGarden.h"
#include "game/farming/FieldConsole.h"
#include "game/farming/FieldObjectsFixture.h"
#include "game/farming/Garden.h"
#include "game/farming/GardenManager.h"

namespace game::test {
namespace {

// Indexed by plot id, so plot 3 costs 1000 and plot 5 costs 5000; the tests below set their coins
// from these numbers.
constexpr std::array<int32_t, 8> kPrices{0, 250, 500, 1000, 2500, 5000, 10000, 25000};

class GardenTest : public FieldObjectsFixture {
protected:
    // A session with the wallet, the purchase sound and the eight plots, each with its ground,
    // price label and buy trigger ("Garden3" and "BuyGarden3").
    void StartWithPlots(int plotCount = 8) {
        // Replaces the scene but keeps the store, which is why calling this method twice in a test
        // acts as a restart.
        Start();
        auto backend = std::make_unique<eng::NullAudioBackend>();
        // The plain pointer is taken before the backend is moved into the audio system, which owns
        // it from then on. It is valid only as long as that scene.
        audio = backend.get();
        scene->AddSystem(std::make_unique<eng::AudioSystem>(std::move(backend)));
        scene->Load([&] {
            scene->CreateObject("ValueSystem")->AddComponent<ValueSystem>();
            eng::GameObject* soundObject = scene->CreateObject("UISound");
            auto* sound = soundObject->AddComponent<UISound>();
            sound->_audioSource = soundObject->AddComponent<eng::AudioSource>();
            // With a single clip in the list, a purchase can be recorded under no other name than
            // "buy".
            sound->_buySound = {eng::test::ToneClip("buy", 0.1)};
            eng::GameObject* root = scene->CreateObject("Gardens");
            manager = root->AddComponent<GardenManager>();
            for (int i = 0; i < plotCount; ++i) manager->gardens.push_back(AddPlot(root, i, kPrices[i]));
        });
        scene->Step(0.1);
    }

    // Ties the plot and its trigger to each other and gives the two ground states different
    // materials, so that ExpectLocked can tell them apart. The new plot is not added to the
    // manager; the caller does that.
    Garden* AddPlot(eng::GameObject* root, int id, int32_t price) {
        eng::GameObject* o = scene->CreateObject("Garden" + std::to_string(id), root);
        auto* garden = o->AddComponent<Garden>();
        garden->gardenId = id;
        garden->price = price;
        garden->_lockDirt = {"Materials/DirtLocked"};
        garden->_unlockDirt = {"Materials/DirtUnlocked"};
        garden->_meshRenderer = scene->CreateObject("Ground", o)->AddComponent<BodyPart>();
        garden->_information = scene->CreateObject("Price", o)->AddComponent<eng::Label>();
        eng::GameObject* trigger = scene->CreateObject("BuyGarden" + std::to_string(id), o);
        trigger->AddComponent<BuyGarden>()->garden = garden;
        garden->_buyTrigger = trigger;
        return garden;
    }

    // Position and id agree because StartWithPlots adds the plots in id order. The index is not
    // checked, so the id must be below the number of plots.
    Garden* Plot(int id) const { return manager->gardens[id].get(); }
    BuyGarden* Trigger(int id) const { return Plot(id)->_buyTrigger->GetComponent<BuyGarden>(); }
    // A reference into the live document: assigning to it changes the wallet without saving
    // anything.
    int32_t& Coins() const { return saves->Save.playerData.coins; }
    // Returns the document as it was last stored, not as it is in memory. Something must have been
    // saved before, since the stored string is read without a check.
    nlohmann::json Stored() const {
        if (auto* saves = Session::Of(*scene).Get<Saves>())
            saves->WaitForSaves();  // saves reach the file on their own thread
        return nlohmann::json::parse(*store.GetString(Saves::PlayerDataKey));
    }

    GardenManager* manager = nullptr;
    eng::NullAudioBackend* audio = nullptr;
};

// The price and the buy trigger are active exactly while the plot is locked, and the ground shows
// the matching material. Checking them together catches a plot that is only partly switched over.
void ExpectLocked(const Garden& g, bool locked) {
    SCOPED_TRACE(g.gameObject().name());
    EXPECT_EQ(!locked, g.isUnlocked);
    EXPECT_EQ(locked, g._information->gameObject().activeSelf());
    EXPECT_EQ(locked, g._buyTrigger->activeSelf());
    EXPECT_EQ(locked ? g._lockDirt : g._unlockDirt, g._meshRenderer->material);
}

TEST_F(GardenTest, ANewGameHasPlotZeroUnlockedAndTheOthersShowingTheirPrices) {
    StartWithPlots();
    for (int id = 0; id < 8; ++id) {
        ExpectLocked(*Plot(id), id != 0);
        if (id != 0) {
            EXPECT_EQ(std::to_string(kPrices[id]) + "$", Plot(id)->_information->text());
        }
    }
    // Written out as text, so that the label is also checked against something other than the
    // table.
    EXPECT_EQ("2500$", Plot(4)->_information->text());
}

TEST_F(GardenTest, BuyingWithExactlyThePriceUnlocksSavesAndRemovesTheTrigger) {
    StartWithPlots();
    // Exactly the price of plot 3: a comparison that asked for more than the price would fail
    // here.
    Coins() = 1000;
    const int writes = saves->writeCount();
    Trigger(3)->Action();

    EXPECT_EQ(0, Coins());
    EXPECT_TRUE(saves->Save.farmData.gardens[3]);
    EXPECT_GT(saves->writeCount(), writes);
    // The flag and the coins are read from the same stored document, so a purchase cannot be kept
    // without its payment.
    const auto stored = Stored();
    EXPECT_TRUE(stored["farmData"]["gardens"][3].get<bool>());
    EXPECT_EQ(0, stored["playerData"]["coins"].get<int>());
    ExpectLocked(*Plot(3), false);
    EXPECT_FALSE(Trigger(3)->isActiveAndEnabled());
    // The purchase sound, at its own pitch.
    const auto plays = audio->Plays("buy");
    ASSERT_EQ(1u, plays.size());
    EXPECT_EQ(1.f, plays[0].params.pitch);
    // Only that plot changed.
    for (int id : {1, 2, 4, 5, 6, 7}) ExpectLocked(*Plot(id), true);
}

TEST_F(GardenTest, WithoutEnoughCoinsNothingChanges) {
    StartWithPlots();
    // One coin short of the 1000 that plot 3 costs.
    Coins() = 999;
    // Saves the 999 coins first, so that a write counted after this point can come only from the
    // refused purchase.
    ASSERT_TRUE(saves->SaveProgress());
    const int writes = saves->writeCount();
    // Without this wait the text copied below could still be the one from before the save, and the
    // later comparison would fail for no good reason.
    ASSERT_TRUE(saves->WaitForSaves());
    const std::string before = *store.GetString(Saves::PlayerDataKey);
    Trigger(3)->Action();

    EXPECT_EQ(999, Coins());
    EXPECT_FALSE(saves->Save.farmData.gardens[3]);
    EXPECT_EQ(writes, saves->writeCount());
    ASSERT_TRUE(saves->WaitForSaves());
    EXPECT_EQ(before, *store.GetString(Saves::PlayerDataKey));
    ExpectLocked(*Plot(3), true);
    EXPECT_TRUE(audio->Plays("buy").empty());
}

TEST_F(GardenTest, ABoughtPlotIsUnlockedWhenItFirstBecomesActiveAfterARestart) {
    StartWithPlots();
    Coins() = 5000;
    Trigger(5)->Action();
    ASSERT_TRUE(Plot(5)->isUnlocked);

    // The new session has only the store to go by: plot 5 is open again and the 5000 coins paid
    // for it stay spent.
    StartWithPlots();
    ExpectLocked(*Plot(5), false);
    ExpectLocked(*Plot(4), true);
    EXPECT_EQ(0, Coins());
}

TEST_F(GardenTest, APlotWithAnIdOutsideTheSavedArrayStaysLockedAndTakesNoCoins) {
    StartWithPlots();
    Coins() = 100;
    Garden* stray = nullptr;
    // Id 8 is the first one past the end of the saved flags. The plot hangs under the Gardens
    // object but is not in the manager's list, so it is reached through this pointer.
    scene->Load([&] { stray = AddPlot(scene->Find("Gardens"), 8, 10); });
    // Keeps the expected error off the screen; the line is still recorded, as the check below
    // finds it.
    eng::Log::SetPrinting(false);
    scene->Step(0.1);
    eng::Log::SetPrinting(true);
    EXPECT_TRUE(eng::Log::Contains("id 8 is not 0 ... 7", eng::LogLevel::Error));
    ExpectLocked(*stray, true);
    // The 100 coins would cover the price of 10, so the refusal is due to the id and not to the
    // wallet.
    stray->Action();
    EXPECT_EQ(100, Coins());
    ExpectLocked(*stray, true);
}

TEST_F(GardenTest, UpdateGardensRefreshesEveryPlotFromTheDocument) {
    StartWithPlots();
    // Changing the flag alone leaves the plot as it was; it follows the document only when
    // UpdateGardens is called.
    saves->Save.farmData.gardens[6] = true;
    ExpectLocked(*Plot(6), true);
    manager->UpdateGardens();
    ExpectLocked(*Plot(6), false);
}

TEST_F(GardenTest, TheConsoleStateListsPlotsAndWorkingSprinklers) {
    StartWithPlots();
    Place({1.f, 0.f, 2.f}, 30.f);
    // Built with forPlace set, like the preview shown while placing, so it must not appear in the
    // list.
    scene->Load([&] { BuildSprinkler(*scene->CreateObject("Ghost"), true); });
    eng::Console console;
    RegisterFieldConsole(console);
    const auto result = console.State();
    ASSERT_EQ(eng::CommandResult::Kind::Ok, result.kind) << result.text;
    const auto live = nlohmann::json::parse(result.text)["live"];

    ASSERT_EQ(8u, live["plots"].size());
    // Compares the whole object, so a field added to the listing fails here as well.
    EXPECT_EQ((nlohmann::json{{"object", "Garden3"}, {"id", 3}, {"unlocked", false}, {"price", 1000}}),
              live["plots"][3]);
    EXPECT_TRUE(live["plots"][0]["unlocked"].get<bool>());

    ASSERT_EQ(1u, live["sprinklers"].size());  // the ghost is not on the field
    const auto& s = live["sprinklers"][0];
    EXPECT_EQ("Sprinkler-1", s["object"]);
    EXPECT_EQ(kFieldSprinklerId, s["itemId"].get<int>());
    // No step runs between the placing and the listing, so the full life time is still there.
    EXPECT_EQ(30.f, s["lifeTime"].get<float>());
    // JSON numbers are compared by value, so the whole numbers here match coordinates stored as
    // floats.
    EXPECT_EQ((nlohmann::json{{"x", 1}, {"y", 0}, {"z", 2}}), s["position"]);
}

}  // namespace
}  // namespace game::test
