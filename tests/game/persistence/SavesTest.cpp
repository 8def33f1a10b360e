/*
 * Exercises the path of the game document from the live Saves records to the text under PlayerData
 * and back. A typical test calls Start(), changes records, asks for a save with SaveProgress() and
 * reads the outcome through Stored() or another Start(). A request is not a save yet: the document
 * is taken at the end of the frame, so tests that count saves or change records afterwards step
 * the scene first. The store outlives the scene, which lets a test plant text before Start() or
 * read it after scene.reset().
 */
#include "PersistenceFixture.h"
#include "engine/serial/Json.h"

using game::Saves;
using game::VegetableData;
using nlohmann::json;

namespace {
class SavesTest : public test::PersistenceFixture {};

// Fruit records hang in fetusData and differ by index, so a mix-up shows: with fruits = 2 they get
// progress 0.25 and 0.5, and y rotations 0 and 90. Their weight is left at its default, which the
// shared-tree test relies on.
std::shared_ptr<VegetableData> Growing(int itemId, float progress, int fruits) {
    auto d = std::make_shared<VegetableData>();
    d->itemId = itemId;
    d->progress = progress;
    d->totalGrowthTime = 100.f;
    // A stamp of 1 is far from any present clock reading, so the restamping test can tell a
    // rewritten plantedTime from this one.
    d->plantedTime = 1;
    d->weight = 0.35f;
    d->position = {1.5f, 0.f, -2.f};
    for (int i = 0; i < fruits; ++i) {
        auto f = std::make_shared<VegetableData>();
        f->itemId = itemId + 1;
        f->progress = 0.25f * float(i + 1);
        f->totalGrowthTime = 40.f;
        f->plantedTime = 1;
        f->rotation = {0.f, 90.f * float(i), 0.f};
        d->fetusData.push_back(f);
    }
    return d;
}
}  // namespace

TEST_F(SavesTest, FirstStartKeepsANewDocumentUntilTheFirstWrite) {
    Saves& saves = Start();
    EXPECT_EQ(&saves, game::Session::Of(*scene).Get<Saves>());
    // Starting must not write by itself; the new document exists only in memory until a save is
    // asked for.
    EXPECT_FALSE(store.HasKey("PlayerData"));
    ASSERT_TRUE(saves.SaveProgress());
    const json doc = Stored();
    EXPECT_EQ(20, doc["playerData"]["coins"]);
    EXPECT_EQ(json::parse(R"([{"itemId":16,"amount":1,"isNull":false}])"), doc["inventory"]["defaultItem"]);
    EXPECT_EQ(json::parse("[true,false,false,false,false,false,false,false]"), doc["farmData"]["gardens"]);
    EXPECT_EQ(json(std::vector<bool>(7, false)), doc["playerData"]["rewardGiveDays"]);
    EXPECT_EQ(json(std::vector<int>(11, 0)), doc["playerData"]["purchased"]["amountsSeed"]);
    EXPECT_EQ(json(std::vector<int>(4, 0)), doc["playerData"]["purchased"]["amountsGadgets"]);
    EXPECT_EQ(1, doc["playerData"]["purchased"]["multiplySell"]);
    EXPECT_EQ(json::parse(R"({"sensitivity":150,"volume":1,"musicVolume":0.35})"), doc["settings"]);
    EXPECT_TRUE(doc["farmData"]["plantedVegetables"].empty());
    EXPECT_TRUE(doc["inventory"]["seeds"].empty());
    // Key order is part of the format.
    const std::string text = *store.GetString("PlayerData");
    // The raw text is searched because nlohmann::json sorts object keys, so a parsed document
    // cannot show their order. Position 0 also pins this fragment to the very start.
    EXPECT_EQ(
        0u, text.find(R"({"idSave":0,"playerData":{"gender":0,"coins":20,"purchased":{"purchasedSkins":[])"));
    EXPECT_NE(std::string::npos,
              text.find(R"("settings":{"sensitivity":150,"volume":1,"musicVolume":0.35})"));
}

TEST_F(SavesTest, APlantWithTwoFruitsIsOneEntryAndComesBackWhole) {
    Saves& saves = Start();
    saves.plantedVegetables = {Growing(3, 0.5f, 2), Growing(7, 1.f, 0)};
    ASSERT_TRUE(saves.SaveProgress());
    const json planted = Stored()["farmData"]["plantedVegetables"];
    ASSERT_EQ(2u, planted.size());
    EXPECT_EQ(3, planted[0]["itemId"]);
    EXPECT_EQ(2u, planted[0]["fetusData"].size());
    EXPECT_EQ(7, planted[1]["itemId"]);
    EXPECT_FALSE(planted[0]["fetusData"][0].contains("fetusData"));  // fruits have no fruits

    Saves& again = Start();
    ASSERT_EQ(2u, again.plantedVegetables.size());
    const VegetableData& plant = *again.plantedVegetables[0];
    EXPECT_EQ(3, plant.itemId);
    EXPECT_FLOAT_EQ(0.5f, plant.progress);
    EXPECT_FLOAT_EQ(0.35f, plant.weight);
    EXPECT_EQ(glm::vec3(1.5f, 0.f, -2.f), plant.position);
    ASSERT_EQ(2u, plant.fetusData.size());
    // Fruit 1 was built with 0.25 * 2 = 0.5 progress and 90 * 1 degrees; if the fruits came back
    // swapped, this would read 0.25.
    EXPECT_FLOAT_EQ(0.5f, plant.fetusData[1]->progress);
    EXPECT_EQ(glm::vec3(0.f, 90.f, 0.f), plant.fetusData[1]->rotation);
    EXPECT_TRUE(plant.fetusData[1]->fetusData.empty());
}

// The save is taken at the end of the frame; what play changes afterwards, while the writer's
// thread makes the text, is not in it.
TEST_F(SavesTest, TheWrittenTreeSharesNothingWithTheLiveRecords) {
    Saves& saves = Start();
    saves.plantedVegetables = {Growing(3, 0.5f, 1)};
    saves.Save.inventory.seeds = {std::make_shared<game::SeedData>()};
    saves.Save.inventory.seeds[0]->amount = 4;
    ASSERT_TRUE(saves.SaveProgress());
    // Ends the frame so the save is taken now. Without this step the changes below would fall into
    // the same frame and rightly be saved.
    scene->Step(1.0 / 60.0);
    saves.plantedVegetables[0]->weight = 9.f;
    // The fruit sits behind its own shared_ptr, so copying just the plant would still leave this
    // record shared with the saved tree.
    saves.plantedVegetables[0]->fetusData[0]->weight = 9.f;
    saves.Save.inventory.seeds[0]->amount = 9;
    const auto stored = Stored();
    EXPECT_FLOAT_EQ(0.35f, stored["farmData"]["plantedVegetables"][0]["weight"].get<float>());
    EXPECT_FLOAT_EQ(0.f, stored["farmData"]["plantedVegetables"][0]["fetusData"][0]["weight"].get<float>());
    EXPECT_EQ(4, stored["inventory"]["seeds"][0]["amount"]);
}

// However many parts of the game ask in one frame, the frame makes one save, of the document as
// the frame leaves it.
TEST_F(SavesTest, TheRequestsOfAFrameAreOneSaveAtItsEnd) {
    Saves& saves = Start();
    // Runs one frame before the count is read, so a save requested during the start cannot be
    // mistaken for one requested below.
    scene->Step(1.0 / 60.0);
    const int before = saves.handedOver();
    // Five requests with 1 to 5 coins must raise the count by one and store 5, the last value.
    for (int coins = 1; coins <= 5; ++coins) {
        saves.Save.playerData.coins = coins;
        ASSERT_TRUE(saves.SaveProgress());
    }
    EXPECT_EQ(saves.handedOver(), before) << "a save was taken before the frame ended";
    scene->Step(1.0 / 60.0);
    EXPECT_EQ(saves.handedOver(), before + 1);
    EXPECT_EQ(5, Stored()["playerData"]["coins"]);
    scene->Step(1.0 / 60.0);
    EXPECT_EQ(saves.handedOver(), before + 1) << "a frame without requests saved";
    // Quitting with a request still open saves it.
    saves.Save.playerData.coins = 6;
    saves.SaveProgress();
    // No step follows the request, so the teardown of the scene itself has to bring the 6 coins
    // into the store.
    scene.reset();
    EXPECT_EQ(6, nlohmann::json::parse(*store.GetString("PlayerData"))["playerData"]["coins"]);
}

TEST_F(SavesTest, MissingSectionsKeepNewGameValuesAndFixedArraysArePaddedOrCut) {
    // Holds two of 7 reward days, three of 8 gardens and thirteen of 11 seed amounts, so both
    // padding and cutting happen. Settings and inventory are absent, and "unknown" is a section
    // the game has no place for.
    ASSERT_TRUE(store.SetString("PlayerData",
                                R"({"playerData":{"coins":55,"rewardGiveDays":[true,true],)"
                                R"("purchased":{"amountsSeed":[1,2,3,4,5,6,7,8,9,10,11,12,13]}},)"
                                R"("farmData":{"gardens":[true,true,true]},"unknown":{"a":[1,{"b":2}]}})"));
    Saves& saves = Start();
    // Neither missing sections, wrong array lengths nor unknown keys count as a load problem.
    EXPECT_TRUE(saves.loadProblem().empty());
    const auto& s = saves.Save;
    EXPECT_EQ(55, s.playerData.coins);
    EXPECT_FLOAT_EQ(150.f, s.settings.sensitivity);
    EXPECT_FLOAT_EQ(1.f, s.settings.volume);
    EXPECT_FLOAT_EQ(0.35f, s.settings.musicVolume);
    EXPECT_EQ((std::array<bool, 7>{true, true, false, false, false, false, false}),
              s.playerData.rewardGiveDays);
    // Index 10 is the last slot; the surplus 12 and 13 are dropped from the end.
    EXPECT_EQ(11, s.playerData.purchased.amountsSeed[10]);
    EXPECT_EQ((std::array<bool, 8>{true, true, true, false, false, false, false, false}), s.farmData.gardens);
    ASSERT_EQ(1u, s.inventory.defaultItem.size());  // the shovel of a new game
}

TEST_F(SavesTest, AnUnreadableDocumentIsKeptAndThePreviousOneIsUsed) {
    {
        Saves& saves = Start();
        saves.Save.playerData.coins = 33;
        ASSERT_TRUE(saves.SaveProgress());
        ASSERT_TRUE(saves.WaitForSaves());  // written, not merged into the next
        saves.Save.playerData.coins = 44;
        ASSERT_TRUE(saves.SaveProgress());  // the 33-coin document is now the previous one
    }
    scene.reset();                                            // the game quits: its saves are on disk
    const std::string broken = R"({"playerData":{"coins":)";  // cut short: not a document at all
    // Replaces only the 44-coin document. The previous one is kept apart from this key, so the
    // next start must come up with 33 coins, not 44 or the 20 of a new game.
    ASSERT_TRUE(store.SetString("PlayerData", broken));
    Saves& saves = Start();
    EXPECT_FALSE(saves.loadProblem().empty());
    EXPECT_EQ(33, saves.Save.playerData.coins);
    EXPECT_TRUE(eng::Log::Contains("cannot be read", eng::LogLevel::Error));
    // The unreadable text is still in the store, under the key the log names.
    std::string key;
    // The log is the only place the test learns the full key from. The key runs from the prefix to
    // the next quote, and if several lines match, the last one wins.
    for (const auto& l : eng::Log::Lines()) {
        const auto at = l.text.find(Saves::UnreadableDataKeyPrefix);
        if (at != std::string::npos) key = l.text.substr(at, l.text.find('\'', at) - at);
    }
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(broken, store.GetString(key).value_or(""));
}

TEST_F(SavesTest, NotJsonAndNoPreviousStartsANewGameWithoutLosingTheText) {
    ASSERT_TRUE(store.SetString("PlayerData", "{not json"));
    Saves& saves = Start();
    EXPECT_EQ(20, saves.Save.playerData.coins);
    EXPECT_FALSE(saves.loadProblem().empty());
    ASSERT_TRUE(saves.SaveProgress());
    EXPECT_EQ(20, Stored()["playerData"]["coins"]);
    // Counted after the save, so a second copy made while writing would be noticed too.
    int backups = 0;
    for (const auto& l : eng::Log::Lines())
        backups += l.text.find("kept the unreadable document under") != std::string::npos;
    EXPECT_EQ(1, backups);
}

TEST_F(SavesTest, WritingRestampsGrowingRecordsSoTimeAwayCountsOnce) {
    Saves& saves = Start();
    // The test keeps its own pointer to the record, to see the new stamp on the live plant and not
    // just in the text.
    auto plant = Growing(3, 0.25f, 0);
    saves.plantedVegetables = {plant};
    ASSERT_TRUE(saves.SaveProgress());
    scene->Step(1.0 / 60.0);  // the save is taken at the end of the frame
    // Read after the save was taken, so it is slightly later than the clock value used for the
    // stamp; the 1000 ms tolerance covers that gap.
    const int64_t now = game::Session::Of(*scene).clock.Now();
    // 25% of a 100 s plant: growth at the normal rate would have begun 25 s ago.
    EXPECT_NEAR(double(now - 25000), double(plant->plantedTime), 1000.0);
    // Live record and text must carry the very same stamp, so this comparison is exact.
    EXPECT_EQ(plant->plantedTime, Stored()["farmData"]["plantedVegetables"][0]["plantedTime"].get<int64_t>());
}
