#pragma once
// The save document at one moment, taken on the main thread and turned into text on the store
// writer's thread. Taking it copies what play changes under it and nothing else: the small records
// as they are, and the planted vegetables as one flat array of saved records (a plant, then its
// fruits), so a farm of thousands of plants costs two allocations and a linear copy, not a list
// per plant and a second copy of the whole tree.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/VegetableData.h"
#include "game/persistence/SaveDocument.h"

namespace game {

class SaveSnapshot {
public:
    // `planted` is the live planted list; its growing records are restamped for writing at `now`
    // as they are copied (VegetableDataMapper::RestampForWriting).
    SaveSnapshot(const SavesYG& doc, const std::vector<VegetableDataPtr>& planted, int64_t now);

    // The text of the document (on the writer's thread); `clamped` receives a line for each stamp
    // that could not be written as it stood. Leaves the snapshot empty.
    std::string TakeText(std::vector<std::string>& clamped);

private:
    SavesYG rest_;  // the document but its planted list
    std::vector<save::VegetableFetusData> records_;
    std::vector<uint32_t> fruitCounts_;  // per plant, how many records after its own are its fruits
};

}  // namespace game
