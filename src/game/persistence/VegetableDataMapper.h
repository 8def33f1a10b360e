#pragma once
// Converts planted vegetables between their live records and their saved form. The two never share
// objects: after a save the live records go on growing without touching the written tree.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/VegetableData.h"
#include "game/persistence/SaveDocument.h"

namespace game {

class VegetableDataMapper {
public:
    static save::VegetableRootData MapToVegetableSeedData(const VegetableData& vegetableData);
    static VegetableDataPtr MapToVegetableData(const save::VegetableRootData& rootData);
    static std::vector<save::VegetableRootData> MapToSeedDataList(const std::vector<VegetableDataPtr>& list);
    // The same into `out`, reusing the room its records already hold: a document mapped again and
    // again at much the same size allocates nothing. With `restampAt`, each live record is restamped
    // for writing at that moment on the way (one pass over the farm).
    static void MapToSeedDataList(const std::vector<VegetableDataPtr>& list,
                                  std::vector<save::VegetableRootData>& out,
                                  std::optional<int64_t> restampAt = std::nullopt);
    static std::vector<VegetableDataPtr> MapToVegetableDataList(
        const std::vector<save::VegetableRootData>& list);
    // Before a write: the growing record's stamp becomes the moment normal-rate growth would have
    // started to reach its progress. Read back after the game was closed, (clock - stamp) then covers
    // exactly the progress already made plus the time away, so the absence is counted once and time
    // in play is never counted again. Unstamped records are stamped when first shown; grown ones no
    // longer need a stamp; records no plant shows (their catalogue entry is gone) are written back
    // as they were read.
    static void RestampForWriting(VegetableData& record, int64_t now);
    // The saved form of a whole list in one array, each plant followed by its fruits, with the number
    // of fruits per plant: one allocation for any farm, where a list of roots needs one per plant.
    // Each live record is restamped for writing at `now` on the way (one pass over the farm).
    static void MapToFlatList(const std::vector<VegetableDataPtr>& list, int64_t now,
                              std::vector<save::VegetableFetusData>& records,
                              std::vector<uint32_t>& fruitCounts);
    static std::vector<save::VegetableRootData> MapFlatToSeedDataList(
        const std::vector<save::VegetableFetusData>& records, const std::vector<uint32_t>& fruitCounts);
};

}  // namespace game
