// Damaged, odd and extreme stored documents: what is loaded, what is kept under which key, what the
// player is told, and that the next saves never make it worse.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>

#include <sys/resource.h>

#include "PersistenceFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/serial/Json.h"
#include "engine/store/StoreWriter.h"
#include "game/core/MessageLine.h"
#include "game/persistence/SavedRanges.h"

using game::Saves;
using nlohmann::json;
using Outcome = game::Saves::LoadOutcome;

namespace {

class SaveRecoveryTest : public test::PersistenceFixture {
protected:
    void SetUp() override {
        PersistenceFixture::SetUp();
        eng::Log::SetPrinting(false);  // every case here logs its damage on purpose
        texts.Load(loader);
        messageLine.show = [this](const std::string& text) { shown.push_back(text); };
    }
    void TearDown() override {
        eng::Log::SetPrinting(true);
        PersistenceFixture::TearDown();
    }

    // Two saves, as play makes them: 1234 coins, then 5678 (the 1234 document becomes the previous).
    void SaveTwice() {
        Saves& saves = Start();
        saves.Save.playerData.coins = 1234;
        ASSERT_TRUE(saves.SaveProgress());
        ASSERT_TRUE(saves.WaitForSaves());  // saves seconds apart: neither is merged into the other
        saves.Save.playerData.coins = 5678;
        ASSERT_TRUE(saves.SaveProgress());
        scene.reset();  // quitting waits for the saves
    }
    // Starts the game and runs the frames after which the player has been told.
    Saves& StartAndShow() {
        Saves& saves = Start();
        for (int i = 0; i < 3; ++i) scene->Step(1.0 / 60.0);
        return saves;
    }
    // The value of every key that keeps an unreadable document.
    std::vector<std::string> Kept() {
        std::vector<std::string> out;
        for (const auto& l : eng::Log::Lines()) {
            const auto at = l.text.find(Saves::UnreadableDataKeyPrefix);
            if (at == std::string::npos || l.text.find("kept the unreadable") == std::string::npos) continue;
            const std::string key = l.text.substr(at, l.text.find('\'', at) - at);
            out.push_back(store.GetString(key).value_or("<missing>"));
        }
        return out;
    }
    static bool ReadsWhole(const std::optional<std::string>& text) {
        game::SavesYG doc;
        return text && eng::serial::FromJson(*text, doc);
    }

    eng::AssetLoader loader{GREENPLOT_CONTENT_DIR};
    std::vector<std::string> shown;
};

}  // namespace

TEST_F(SaveRecoveryTest, EveryKindOfDamagedDocumentLosesNothingReadable) {
    struct Case {
        const char* name;
        std::string text;
        // With a good previous copy (1234 coins) and without one:
        Outcome withPrevious, without;
        int coinsWithPrevious, coinsWithout;
        const char* resetField;  // for a repaired document, the field named to the player
    };
    const Case cases[] = {
        {"truncated", R"({"idSave":0,"playerData":{"gender":0,"coins":5678,"purch)", Outcome::FromPrevious,
         Outcome::NewGameKept, 1234, 20, nullptr},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\x01\xff", 12), Outcome::FromPrevious,
         Outcome::NewGameKept, 1234, 20, nullptr},
        {"empty", "", Outcome::FromPrevious, Outcome::NewGameKept, 1234, 20, nullptr},
        {"null", "null", Outcome::FromPrevious, Outcome::NewGameKept, 1234, 20, nullptr},
        {"array", R"([{"coins":5678}])", Outcome::FromPrevious, Outcome::NewGameKept, 1234, 20, nullptr},
        {"number", "5678", Outcome::FromPrevious, Outcome::NewGameKept, 1234, 20, nullptr},
        {"wrong field type", R"({"playerData":{"coins":5678,"rewardGiveDays":[0,1],"trainingState":2}})",
         Outcome::Repaired, Outcome::Repaired, 5678, 5678, "playerData.rewardGiveDays"},
        {"out of range", R"({"playerData":{"coins":3000000000,"trainingState":2}})", Outcome::Repaired,
         Outcome::Repaired, 20, 20, "playerData.coins"},
        {"a bad plant among good ones",
         R"({"playerData":{"coins":5678,"trainingState":2},)"
         R"("farmData":{"plantedVegetables":[{"itemId":3},7,{"itemId":"x"}]}})",
         Outcome::Repaired, Outcome::Repaired, 5678, 5678, "farmData.plantedVegetables[1]"},
    };
    for (const bool withPrevious : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withPrevious ? ", with a previous copy" : ", without"));
            scene.reset();
            store.Close();
            std::filesystem::remove_all(dir.path());
            ASSERT_TRUE(store.Open(dir / "settings.db"));
            SaveTwice();
            if (!withPrevious) {
                ASSERT_TRUE(store.DeleteKey(Saves::PreviousDataKey));
            }
            const auto previousBefore = store.GetString(Saves::PreviousDataKey);
            ASSERT_TRUE(store.SetString(Saves::PlayerDataKey, c.text));
            eng::Log::Clear();
            shown.clear();

            Saves& saves = StartAndShow();
            const Outcome expected = withPrevious ? c.withPrevious : c.without;
            EXPECT_EQ(saves.loadOutcome(), expected);
            EXPECT_EQ(saves.Save.playerData.coins, withPrevious ? c.coinsWithPrevious : c.coinsWithout);
            // The damaged text is kept whole under its own key.
            EXPECT_EQ(Kept(), std::vector<std::string>{c.text});
            // What the screen says is what happened.
            ASSERT_EQ(shown.size(), 1u);
            const std::string told = shown[0];
            const char* sentence = expected == Outcome::FromPrevious  ? "save.fromPrevious"
                                   : expected == Outcome::NewGameKept ? "save.newGame"
                                                                      : nullptr;
            if (sentence) {
                EXPECT_EQ(told.rfind(texts.Read(sentence, "en"), 0), 0u) << told;
            }
            if (c.resetField) {
                EXPECT_NE(told.find(c.resetField), std::string::npos) << told;
                EXPECT_EQ(saves.Save.playerData.trainingState, 2);  // the readable neighbours stay
            }
            EXPECT_NE(told.find(texts.Read("save.kept", "en")), std::string::npos) << told;

            // Saving on never puts a document that was not read whole into the previous copy.
            saves.Save.playerData.coins += 1;
            ASSERT_TRUE(saves.SaveProgress());
            ASSERT_TRUE(saves.WaitForSaves());
            const auto previousAfter = store.GetString(Saves::PreviousDataKey);
            EXPECT_EQ(previousAfter.has_value(), withPrevious || expected == Outcome::FromPrevious);
            if (previousAfter) {
                EXPECT_TRUE(ReadsWhole(previousAfter)) << *previousAfter;
            }
            if (expected != Outcome::FromPrevious) {
                EXPECT_EQ(previousAfter, previousBefore);
            }
            EXPECT_TRUE(ReadsWhole(store.GetString(Saves::PlayerDataKey)));
            EXPECT_EQ(store.GetString(Saves::FormatVersionKey), std::to_string(Saves::kFormatVersion));
        }
    }
}

// The previous copy only ever holds a document that reads whole; one that does not is kept before
// the next save replaces it.
TEST_F(SaveRecoveryTest, AnUnreadablePreviousCopyIsKeptBeforeItIsReplaced) {
    SaveTwice();
    ASSERT_TRUE(store.SetString(Saves::PreviousDataKey, "{\"playerData\":"));
    Saves& saves = StartAndShow();
    EXPECT_EQ(saves.loadOutcome(), Outcome::Read);
    EXPECT_EQ(saves.Save.playerData.coins, 5678);
    EXPECT_TRUE(shown.empty());  // the player's own save is fine
    EXPECT_EQ(Kept(), std::vector<std::string>{"{\"playerData\":"});
    saves.Save.playerData.coins = 1;
    ASSERT_TRUE(saves.SaveProgress());
    ASSERT_TRUE(saves.WaitForSaves());
    EXPECT_EQ(json::parse(*store.GetString(Saves::PreviousDataKey))["playerData"]["coins"], 5678);
}

// A document written by a newer game is read as far as this one understands it, and kept.
TEST_F(SaveRecoveryTest, ANewerFormatIsReadAndKept) {
    SaveTwice();
    const std::string newer = R"({"playerData":{"coins":77,"pets":[{"name":"Rex"}]}})";
    ASSERT_TRUE(store.SetString(Saves::PlayerDataKey, newer));
    ASSERT_TRUE(store.SetString(Saves::FormatVersionKey, "2"));
    Saves& saves = StartAndShow();
    EXPECT_EQ(saves.loadOutcome(), Outcome::Repaired);
    EXPECT_EQ(saves.Save.playerData.coins, 77);
    EXPECT_EQ(Kept(), std::vector<std::string>{newer});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(texts.Read("save.newer", "en"), 0), 0u) << shown[0];
}

// Numbers that would overflow the clock and growth arithmetic are brought within bounds with a
// warning; the sanitizer build fails this test if any arithmetic still overflows.
TEST_F(SaveRecoveryTest, ExtremeNumbersAreBoundedNotOverflowed) {
    const std::string text =
        R"({"playerData":{"lastRewardTime":-9223372036854775808,"purchased":{"multiplySell":2147483647}},)"
        R"("farmData":{"plantedVegetables":[{"itemId":3,"progress":0.5,"totalGrowthTime":3.4e38,)"
        R"("plantedTime":-9223372036854775808,"fetusData":[{"itemId":4,"progress":7,)"
        R"("totalGrowthTime":-5,"plantedTime":9223372036854775807}]}]}})";
    ASSERT_TRUE(store.SetString(Saves::PlayerDataKey, text));
    Saves& saves = StartAndShow();
    EXPECT_EQ(saves.loadOutcome(), Outcome::Read);
    const auto& player = saves.Save.playerData;
    EXPECT_EQ(player.lastRewardTime, 0);
    EXPECT_EQ(player.purchased.multiplySell, game::save::kMaxSaleFactor);
    ASSERT_EQ(saves.plantedVegetables.size(), 1u);
    const auto& plant = *saves.plantedVegetables[0];
    EXPECT_EQ(plant.plantedTime, 0);
    EXPECT_EQ(plant.totalGrowthTime, game::save::kMaxGrowthSeconds);
    ASSERT_EQ(plant.fetusData.size(), 1u);
    EXPECT_EQ(plant.fetusData[0]->plantedTime, 0);
    EXPECT_EQ(plant.fetusData[0]->progress, 1.f);
    EXPECT_EQ(plant.fetusData[0]->totalGrowthTime, 0.f);
    EXPECT_TRUE(eng::Log::Contains("plantedVegetables[0].totalGrowthTime", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::Contains("playerData.lastRewardTime", eng::LogLevel::Warning));
    // Writing it (with its restamping) stays within the arithmetic.
    saves.plantedVegetables[0]->plantedTime = game::save::kMaxStampMs;
    saves.plantedVegetables[0]->keptAsRead = false;
    ASSERT_TRUE(saves.SaveProgress());
    EXPECT_TRUE(saves.WaitForSaves());
}

// A plant whose catalogue entry is gone is kept exactly as it was read, stamp included, so it
// catches up correctly once the entry is back.
TEST_F(SaveRecoveryTest, RecordsNoPlantShowsAreWrittenBackUntouched) {
    const std::string plant =
        R"({"itemId":999,"amount":1,"isNull":true,"fetusData":[{"itemId":998,"amount":1,"isNull":true,)"
        R"("progress":0.5,"totalGrowthTime":40,"plantedTime":1700000000000,"position":{"x":0,"y":0,"z":0},)"
        R"("rotation":{"x":0,"y":0,"z":0},"weight":1,"isBig":false,"isGold":false,"isRainbow":false}],)"
        R"("progress":0.25,"totalGrowthTime":100,"plantedTime":1700000000000,"position":{"x":1,"y":0,"z":2},)"
        R"("rotation":{"x":0,"y":0,"z":0},"weight":0.5,"isBig":false,"isGold":false,"isRainbow":false})";
    ASSERT_TRUE(
        store.SetString(Saves::PlayerDataKey, R"({"farmData":{"plantedVegetables":[)" + plant + "]}}"));
    Saves& saves = StartAndShow();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(saves.SaveProgress());
        EXPECT_EQ(Stored()["farmData"]["plantedVegetables"][0], json::parse(plant));
    }
}

// A store that cannot be opened: the game runs on a new document, says why it cannot save, and
// never pretends it did.
TEST_F(SaveRecoveryTest, AStoreThatCannotBeOpenedDisablesSavingAndSaysWhy) {
    store.Close();
    ASSERT_FALSE(store.Open(dir.path()));  // a folder
    Saves& saves = StartAndShow();
    EXPECT_TRUE(saves.savingDisabled());
    EXPECT_NE(saves.savingProblem().find(texts.Read("save.disabled", "en").substr(0, 10)), std::string::npos);
    EXPECT_NE(saves.savingProblem().find("folder"), std::string::npos) << saves.savingProblem();
    EXPECT_FALSE(saves.SaveProgress());
    EXPECT_FALSE(saves.WaitForSaves());
    EXPECT_EQ(saves.Save.playerData.coins, 20);
}

// A store whose pages cannot be read (a damaged file): the game does not take that for a first
// start, and saves nothing over what may still be recovered from it.
TEST_F(SaveRecoveryTest, AStoreThatCannotBeReadIsNeverSavedOver) {
    SaveTwice();
    store.Close();
    const auto file = dir / "settings.db";
    {
        // Scramble every page but the first (the file header and its table of contents).
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        const auto size = std::filesystem::file_size(file);
        for (std::uintmax_t at = eng::SettingsStore::kPageSize; at < size; at += 97) {
            io.seekp(static_cast<std::streamoff>(at));
            io.put(static_cast<char>(at * 31));
        }
    }
    const std::string damaged = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_TRUE(store.Open(file)) << store.lastError();
    Saves& saves = StartAndShow();
    EXPECT_TRUE(saves.savingDisabled());
    EXPECT_FALSE(saves.savingProblem().empty());
    EXPECT_FALSE(saves.SaveProgress());
    scene.reset();
    store.Close();
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == damaged)
        << "the damaged file was written";
}

// A disk that refuses the writes (the file-size limit stands in for a full disk): the old document
// stays, the player is told once per run of failures, and the next successful save clears it. In a
// child process, so the limit touches nothing else.
TEST_F(SaveRecoveryTest, AFullDiskKeepsTheOldSaveAndTellsThePlayerOnce) {
    const auto check = [&] {
        auto fail = [](const char* why) {
            std::fprintf(stderr, "%s\n", why);
            std::_Exit(1);
        };
        Saves& saves = StartAndShow();
        saves.Save.playerData.coins = 5;
        if (!saves.SaveProgress() || !saves.WaitForSaves()) fail("setup failed");
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 128 * 1024;
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        // A farm whose document no longer fits.
        for (int i = 0; i < 3000; ++i) {
            auto plant = std::make_shared<game::VegetableData>();
            plant->itemId = 3;
            plant->weight = static_cast<float>(i);
            saves.plantedVegetables.push_back(plant);
        }
        saves.Save.playerData.coins = 50;
        for (int i = 0; i < 3; ++i) {
            saves.SaveProgress();
            if (saves.WaitForSaves()) fail("the refused save reported success");
            scene->Step(1.0 / 60.0);
        }
        if (shown.size() != 1 || shown[0].find(texts.Read("save.failed", "en").substr(0, 10)) != 0)
            fail("the failure was not told once");
        if (saves.savingProblem().empty()) fail("no lasting warning while saves fail");
        if (json::parse(*store.GetString(Saves::PlayerDataKey))["playerData"]["coins"] != 5)
            fail("old save lost");
        setrlimit(RLIMIT_FSIZE, &saved);
        saves.SaveProgress();
        if (!saves.WaitForSaves()) fail("saving did not recover");
        scene->Step(1.0 / 60.0);
        if (!saves.savingProblem().empty()) fail("the warning stayed after a good save");
        if (json::parse(*store.GetString(Saves::PlayerDataKey))["playerData"]["coins"] != 50)
            fail("not saved");
        std::_Exit(0);
    };
#if GTEST_HAS_DEATH_TEST
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
#else
    (void)check;
    GTEST_SKIP() << "the full disk is a file size limit in a child process; a program under node has none";
#endif
}

// What is left when the document itself is gone: the copy before it, with the player told.
TEST_F(SaveRecoveryTest, AMissingDocumentGoesOnFromThePreviousCopy) {
    {
        Saves& saves = Start();
        saves.Save.playerData.coins = 12345;
        saves.plantedVegetables.push_back(std::make_shared<game::VegetableData>());
        saves.plantedVegetables.back()->itemId = 3;
        ASSERT_TRUE(saves.SaveProgress());
        ASSERT_TRUE(saves.WaitForSaves());
        saves.Save.playerData.coins = 12346;
        ASSERT_TRUE(saves.SaveProgress());
    }
    scene.reset();
    ASSERT_TRUE(store.DeleteKey(Saves::PlayerDataKey));
    Saves& saves = StartAndShow();
    EXPECT_EQ(saves.loadOutcome(), Outcome::FromPrevious);
    EXPECT_EQ(saves.Save.playerData.coins, 12345);
    EXPECT_EQ(saves.plantedVegetables.size(), 1u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(texts.Read("save.missing", "en"), 0), 0u) << shown[0];
    // Two saves later the player's progress is still in both copies.
    for (int coins : {12347, 12348}) {
        saves.Save.playerData.coins = coins;
        ASSERT_TRUE(saves.SaveProgress());
        ASSERT_TRUE(saves.WaitForSaves());
    }
    EXPECT_EQ(json::parse(*store.GetString(Saves::PreviousDataKey))["playerData"]["coins"], 12347);
    EXPECT_EQ(Stored()["farmData"]["plantedVegetables"].size(), 1u);
}

// A record given as null is a field that cannot be read: kept, told, and the other records stay.
TEST_F(SaveRecoveryTest, ANullRecordIsAnUnreadableField) {
    for (const char* section : {"playerData", "settings", "inventory", "farmData"}) {
        SCOPED_TRACE(section);
        json doc = {{"playerData", {{"coins", 77}, {"trainingState", 2}}},
                    {"settings", {{"volume", 0.5}}},
                    {"inventory", {{"seeds", {{{"itemId", 1}, {"amount", 3}, {"isNull", false}}}}}},
                    {"farmData", {{"gardens", {true, true}}}}};
        doc[section] = nullptr;
        const std::string text = doc.dump();
        ASSERT_TRUE(store.SetString(Saves::PlayerDataKey, text));
        eng::Log::Clear();
        shown.clear();
        Saves& saves = StartAndShow();
        EXPECT_EQ(saves.loadOutcome(), Outcome::Repaired);
        ASSERT_EQ(saves.resetFields().size(), 1u);
        EXPECT_EQ(saves.resetFields()[0].rfind(std::string(section) + ":", 0), 0u) << saves.resetFields()[0];
        EXPECT_EQ(Kept(), std::vector<std::string>{text});
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(section), std::string::npos) << shown[0];
        const game::SavesYG& s = saves.Save;
        const bool nulled[] = {doc["playerData"].is_null(), doc["settings"].is_null(),
                               doc["inventory"].is_null(), doc["farmData"].is_null()};
        EXPECT_EQ(s.playerData.coins, nulled[0] ? 20 : 77);
        EXPECT_EQ(s.settings.volume, nulled[1] ? 1.f : 0.5f);
        EXPECT_EQ(s.inventory.seeds.size(), nulled[2] ? 0u : 1u);
        EXPECT_EQ(s.farmData.gardens[1], !nulled[3]);
    }
}

// A previous copy that cannot be read is kept once and then no longer stands as the previous copy:
// later starts keep nothing more.
TEST_F(SaveRecoveryTest, AnUnreadablePreviousCopyIsKeptOnlyOnce) {
    SaveTwice();
    ASSERT_TRUE(store.SetString(Saves::PreviousDataKey, "garbage"));
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        eng::Log::Clear();
        Saves& saves = StartAndShow();
        EXPECT_EQ(saves.Save.playerData.coins, 5678);
        EXPECT_EQ(Kept(), start == 0 ? std::vector<std::string>{"garbage"} : std::vector<std::string>{});
        EXPECT_FALSE(store.HasKey(Saves::PreviousDataKey));
        scene.reset();
    }
}

// Saved numbers outside their meaning are brought within it, each named in the log; a key given
// twice is named too (the last one counts, as before).
TEST_F(SaveRecoveryTest, OutOfRangeValuesAndRepeatedKeysAreNamed) {
    struct Case {
        const char* text;
        const char* field;
        std::function<bool(const game::SavesYG&)> check;
    };
    const Case cases[] = {
        {R"({"playerData":{"coins":-5}})", "playerData.coins",
         [](const game::SavesYG& s) { return s.playerData.coins == 0; }},
        {R"({"inventory":{"seeds":[{"itemId":1,"amount":-100,"isNull":false}]}})",
         "inventory.seeds[0].amount",
         [](const game::SavesYG& s) { return s.inventory.seeds.at(0)->amount == 0; }},
        {R"({"settings":{"volume":1e30}})", "settings.volume",
         [](const game::SavesYG& s) { return s.settings.volume == 1.f; }},
        {R"({"settings":{"musicVolume":-0.5}})", "settings.musicVolume",
         [](const game::SavesYG& s) { return s.settings.musicVolume == 0.f; }},
        {R"({"playerData":{"purchased":{"amountsSeed":[1,-4]}}})", "playerData.purchased.amountsSeed[1]",
         [](const game::SavesYG& s) { return s.playerData.purchased.amountsSeed[1] == 0; }},
        {R"({"playerData":{"purchased":{"bonusGoldenChance":500}}})",
         "playerData.purchased.bonusGoldenChance",
         [](const game::SavesYG& s) { return s.playerData.purchased.bonusGoldenChance == 100.f; }},
        {R"({"farmData":{"sprinklersData":[{"itemId":5,"lifeTime":-3}]}})",
         "farmData.sprinklersData[0].lifeTime",
         [](const game::SavesYG& s) { return s.farmData.sprinklersData.at(0)->lifeTime == 0.f; }},
        {R"({"playerData":{"coins":5,"purchased":{"multiplySell":2},"coins":7}})", "playerData.coins",
         [](const game::SavesYG& s) {
             return s.playerData.coins == 7 && s.playerData.purchased.multiplySell == 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(store.SetString(Saves::PlayerDataKey, c.text));
        eng::Log::Clear();
        shown.clear();
        Saves& saves = StartAndShow();
        EXPECT_EQ(saves.loadOutcome(), Outcome::Read);
        EXPECT_TRUE(c.check(saves.Save));
        EXPECT_TRUE(eng::Log::Contains(c.field, eng::LogLevel::Warning)) << c.field;
        EXPECT_TRUE(shown.empty());
    }
}

// A clock set a hundred years back never puts a negative stamp into the document.
TEST_F(SaveRecoveryTest, AClockSetFarBackWritesNoNegativeStamp) {
    Saves& saves = Start();
    game::Session::Of(*scene).clock.offsetMilliseconds = -int64_t{100} * 365 * 86'400'000;
    auto plant = std::make_shared<game::VegetableData>();
    plant->itemId = 3;
    plant->progress = 0.5f;
    plant->totalGrowthTime = 100.f;
    plant->plantedTime = 1;
    saves.plantedVegetables.push_back(plant);
    ASSERT_TRUE(saves.SaveProgress());
    const json stored = Stored();
    EXPECT_EQ(stored["farmData"]["plantedVegetables"][0]["plantedTime"], 0);
    EXPECT_TRUE(eng::Log::Contains("plantedVegetables[0].plantedTime", eng::LogLevel::Warning));
}

// The store's file deleted or replaced while the game runs: the save that finds it is told as failed,
// and the next one writes the whole document into a new store at the path.
TEST_F(SaveRecoveryTest, AStoreDeletedUnderTheGameIsMadeAgainWithTheWholeDocument) {
    const auto file = dir / "settings.db";
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced by garbage" : "deleted");
        shown.clear();
        Saves& saves = StartAndShow();
        saves.Save.playerData.coins = 2000;
        ASSERT_TRUE(saves.SaveProgress());
        ASSERT_TRUE(saves.WaitForSaves());
        std::filesystem::remove(file);
        if (replaced) std::ofstream(file) << "garbage";
        saves.Save.playerData.coins = 2001;
        ASSERT_TRUE(saves.SaveProgress());
        EXPECT_FALSE(saves.WaitForSaves()) << "a save into a file no longer there was reported done";
        EXPECT_NE(saves.savingProblem().find("the store's file"), std::string::npos) << saves.savingProblem();
        ASSERT_EQ(shown.size(), 1u);
        saves.Save.playerData.coins = 2002;
        ASSERT_TRUE(saves.SaveProgress());
        EXPECT_TRUE(saves.WaitForSaves());
        EXPECT_TRUE(saves.savingProblem().empty()) << saves.savingProblem();
        eng::SettingsStore fresh;
        ASSERT_TRUE(fresh.Open(file));
        const auto text = fresh.GetString(Saves::PlayerDataKey);
        ASSERT_TRUE(text);
        EXPECT_EQ(json::parse(*text)["playerData"]["coins"], 2002);
        EXPECT_TRUE(fresh.HasKey(Saves::PreviousDataKey));
        scene.reset();
        // The fixture's own connection, as the game's start-up one, is to the lost file.
        store.Close();
        ASSERT_TRUE(store.Open(file));
    }
}
