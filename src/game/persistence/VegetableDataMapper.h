#pragma once
// Converts planted vegetables between their live records and their saved form. The two never share
// objects: after a save the live records go on growing without touching the written tree.
#include <vector>

#include "game/core/VegetableData.h"
#include "game/persistence/SaveDocument.h"

namespace game {

class VegetableDataMapper {
public:
    static save::VegetableRootData MapToVegetableSeedData(const VegetableData& vegetableData);
    static VegetableDataPtr MapToVegetableData(const save::VegetableRootData& rootData);
    static std::vector<save::VegetableRootData> MapToSeedDataList(const std::vector<VegetableDataPtr>& list);
    static std::vector<VegetableDataPtr> MapToVegetableDataList(
        const std::vector<save::VegetableRootData>& list);
};

}  // namespace game
