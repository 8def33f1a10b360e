#pragma once
// Turns authored catalogue entries into the game's entry classes. Each entry becomes the class its
// className names; an entry of an unknown class or with a bad field is logged (file and field) and
// skipped. References between entries (by id) are resolved once all entries exist; an id that names
// no entry of the right kind is logged and left empty. The result keeps the entries' given order.
#include <memory>
#include <string>
#include <vector>

#include "game/core/Item.h"

namespace eng {
struct AssetEntry;
}  // namespace eng

namespace game {

// The class names the catalogue understands: "Item", "Seed", "Vegetable", "SprinklerItem".
const std::vector<std::string>& CatalogueClassNames();

std::vector<std::shared_ptr<Item>> BuildCatalogue(const std::vector<eng::AssetEntry>& entries);

// Fills every EntryRef of `items` from the ids (the first entry wins where an id repeats).
void ResolveCatalogueReferences(const std::vector<std::shared_ptr<Item>>& items);

}  // namespace game
