#pragma once
// The save document at one moment, taken on the main thread and turned into text on the store
// writer's thread. Taking it copies what play changes under it and nothing else: the small records
// as they are, and the planted vegetables as one flat array of saved records (a plant, then its
// fruits), so a farm of thousands of plants costs two allocations and a linear copy, not a list
// per plant and a second copy of the whole tree.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/core/VegetableData.h"
#include "game/persistence/SaveDocument.h"

namespace game {

class SaveSnapshot {
public:
    // The array a finished snapshot leaves for the next one, so a big farm's copy goes into memory
    // already at hand, not fresh pages the frame must fault in. Used by both threads.
    class Spare {
    public:
        std::vector<save::VegetableFetusData> Take();
        void Give(std::vector<save::VegetableFetusData> records);

    private:
        std::mutex mutex_;
        std::vector<save::VegetableFetusData> records_;
    };

    // `planted` is the live planted list; its growing records are restamped for writing at `now`
    // as they are copied (VegetableDataMapper::RestampForWriting).
    SaveSnapshot(const SavesYG& doc, const std::vector<VegetableDataPtr>& planted, int64_t now,
                 std::shared_ptr<Spare> spare);
    ~SaveSnapshot();
    SaveSnapshot(const SaveSnapshot&) = delete;
    SaveSnapshot& operator=(const SaveSnapshot&) = delete;

    // The text of the document (on the writer's thread); `clamped` receives a line for each stamp
    // that could not be written as it stood. Leaves the snapshot empty.
    std::string TakeText(std::vector<std::string>& clamped);

private:
    SavesYG rest_;  // the document but its planted list
    std::vector<save::VegetableFetusData> records_;
    std::vector<uint32_t> fruitCounts_;  // per plant, how many records after its own are its fruits
    std::shared_ptr<Spare> spare_;
};

}  // namespace game
