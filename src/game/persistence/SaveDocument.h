/*
 * Plain nested records rooted in SavesYG, each with a Boost.Describe list that lets generic code
 * reach its members by name. A member left out of its list is invisible to such code, so a new
 * field needs both the declaration and the entry. After a load the numbers pass through
 * ClampSavedNumbers, whose rules must be extended by hand when a field needs a range.
 */
#pragma once
// The save document: every record of the player's progress, written as one JSON text under
// "PlayerData" (docs/save-format.md). Defaults are those of a new game.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/describe.hpp>

#include "game/core/ItemData.h"
#include "game/core/SprinklerData.h"
#include "game/core/VegetableData.h"

namespace game::save {

enum class Gender : int32_t { None = 0, Man = 1, Women = 2 };

// These sizes are part of the array types below, so changing one changes the length of a list in
// the document. FarmData::gardens also spells out its defaults: with a larger kGardens the added
// gardens start false, with a smaller one the initialiser no longer compiles.
inline constexpr size_t kRewardDays = 7;
inline constexpr size_t kSeedRows = 11;
inline constexpr size_t kGadgetRows = 4;
inline constexpr size_t kGardens = 8;

struct Purchased {
    std::vector<int32_t> purchasedSkins;
    std::vector<int32_t> purchasedFaces;
    std::vector<int32_t> purchasedTrails;
    float defaultShopTimer = 0.f;
    std::array<int32_t, kSeedRows> amountsSeed{};
    float gadgetsShopTimer = 0.f;
    std::array<int32_t, kGadgetRows> amountsGadgets{};
    bool noAds = false;
    bool buy_noviceKit = false;
    bool buy_gadgrtsKit = false;
    bool buy_coinBuff = false;
    bool buy_goldBuff = false;
    bool buy_rainbowBuff = false;
    // 1 is the neutral factor. Loading accepts negative values too, down to -kMaxSaleFactor.
    int32_t multiplySell = 1;
    // Both chances are held to 0 to 100 on load, not 0 to 1.
    float bonusGoldenChance = 0.f;
    float bounsRainbowChance = 0.f;
};
BOOST_DESCRIBE_STRUCT(Purchased, (),
                      (purchasedSkins, purchasedFaces, purchasedTrails, defaultShopTimer, amountsSeed,
                       gadgetsShopTimer, amountsGadgets, noAds, buy_noviceKit, buy_gadgrtsKit, buy_coinBuff,
                       buy_goldBuff, buy_rainbowBuff, multiplySell, bonusGoldenChance, bounsRainbowChance))

struct PlayerCloth {
    int32_t skin = 0;
    int32_t face = 0;
    int32_t trai = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerCloth, (), (skin, face, trai))

struct PlayerData {
    Gender gender = Gender::None;
    int32_t coins = 20;
    Purchased purchased;
    PlayerCloth playerCloth;
    float playTime = 0.f;
    // Unix milliseconds, 0 when not stamped. A loaded value that is negative or above kMaxStampMs
    // goes back to 0.
    int64_t lastRewardTime = 0;
    int32_t currentDay = 0;
    std::array<bool, kRewardDays> rewardGiveDays{};
    int32_t trainingState = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerData, (),
                      (gender, coins, purchased, playerCloth, playTime, lastRewardTime, currentDay,
                       rewardGiveDays, trainingState))

struct Settings {
    float sensitivity = 150.f;
    float volume = 1.f;
    float musicVolume = 0.35f;
};
BOOST_DESCRIBE_STRUCT(Settings, (), (sensitivity, volume, musicVolume))

struct Inventory {
    // The initialiser runs for each Inventory built, so every new document has a shovel object of
    // its own. Entries in these three lists may be null; code that walks them has to check.
    std::vector<std::shared_ptr<ItemData>> defaultItem{NewShovel()};
    std::vector<std::shared_ptr<HarvestedVegetable>> harvestedVegetables;
    std::vector<std::shared_ptr<SeedData>> seeds;

    // A new game carries the shovel.
    static std::shared_ptr<ItemData> NewShovel() {
        auto shovel = std::make_shared<ItemData>();
        shovel->itemId = 16;
        shovel->amount = 1;
        shovel->isNull = false;
        return shovel;
    }
};
BOOST_DESCRIBE_STRUCT(Inventory, (), (defaultItem, harvestedVegetables, seeds))

// The saved form of a fruit: the item and its growth, without fruits of its own.
struct VegetableFetusData : ItemData, VegetableGrowth {};
BOOST_DESCRIBE_STRUCT(VegetableFetusData, (ItemData, VegetableGrowth), ())

struct SavedFruits {
    std::vector<VegetableFetusData> fetusData;
};
BOOST_DESCRIBE_STRUCT(SavedFruits, (), (fetusData))

// The saved form of a planted vegetable with its fruits.
struct VegetableRootData : ItemData, SavedFruits, VegetableGrowth {};
// The struct has no members of its own, so a base missing from this list would hide all of that
// base's fields.
BOOST_DESCRIBE_STRUCT(VegetableRootData, (ItemData, SavedFruits, VegetableGrowth), ())

struct FarmData {
    // Not the list that play works on: Saves builds its live plants from this one at load and
    // fills it again from them when it makes the document's text.
    std::vector<VegetableRootData> plantedVegetables;
    // A new game starts with the first garden only.
    std::array<bool, kGardens> gardens{true, false, false, false, false, false, false, false};
    std::vector<std::shared_ptr<SprinklerData>> sprinklersData;
};
BOOST_DESCRIBE_STRUCT(FarmData, (), (plantedVegetables, gardens, sprinklersData))

}  // namespace game::save

namespace game {

// The root record.
struct SavesYG {
    int32_t idSave = 0;
    save::PlayerData playerData;
    save::Settings settings;
    save::Inventory inventory;
    save::FarmData farmData;
};
BOOST_DESCRIBE_STRUCT(SavesYG, (), (idSave, playerData, settings, inventory, farmData))

}  // namespace game
