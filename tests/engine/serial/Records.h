/*
 * Describes records with Boost.Describe so that the serialiser can find their fields, which cover
 * nested records, inheritance, lists, fixed arrays, pointers and an optional. The order in each
 * description is the order in the written text, with base fields first.
 */
#pragma once
// A save-like family of records for the serialiser tests.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

namespace serialtest {

// The values have gaps, so a value can be told from its position: Divine is the third name but the
// number 5.
enum class Rarity { Common = 0, Rare = 2, Divine = 5 };

// Amount and isNull have defaults other than zero, so a test can tell a default from a cleared
// field.
struct ItemData {
    int32_t itemId = 0;
    int32_t amount = 1;
    bool isNull = true;
};
// A member missing from this list would be neither written nor read, so a new field must be added
// here too.
BOOST_DESCRIBE_STRUCT(ItemData, (), (itemId, amount, isNull))

struct SeedData : ItemData {
    bool isSeed = true;
};
BOOST_DESCRIBE_STRUCT(SeedData, (ItemData), (isSeed))

struct FetusData : ItemData {
    float progress = 0;
    int64_t plantedTime = 0;
    glm::vec3 position{0.f};
    Rarity rarity = Rarity::Common;
};
BOOST_DESCRIBE_STRUCT(FetusData, (ItemData), (progress, plantedTime, position, rarity))

struct RootData : FetusData {
    std::vector<FetusData> fetusData;
    bool isGold = false;
};
BOOST_DESCRIBE_STRUCT(RootData, (FetusData), (fetusData, isGold))

struct Settings {
    float sensitivity = 400;
    float volume = 1;
    float musicVolume = 0.35f;
};
BOOST_DESCRIBE_STRUCT(Settings, (), (sensitivity, volume, musicVolume))

struct Document {
    int32_t idSave = 0;
    std::string name;
    int64_t lastRewardTime = 0;
    double playTime = 0;
    // A byte-sized integer must be handled as a number from 0 to 255 and not as a character.
    uint8_t level = 1;
    std::array<bool, 7> rewardGiveDays{};
    std::array<int32_t, 4> amounts{};
    Settings settings;
    std::vector<ItemData> inventory;
    std::vector<SeedData> seeds;
    std::vector<RootData> plants;
    std::shared_ptr<Settings> shared;
    // This pointer makes the whole Document movable but not copyable.
    std::unique_ptr<ItemData> held;
    std::optional<int32_t> bonus;
};
BOOST_DESCRIBE_STRUCT(Document, (),
                      (idSave, name, lastRewardTime, playTime, level, rewardGiveDays, amounts, settings,
                       inventory, seeds, plants, shared, held, bonus))

}  // namespace serialtest
