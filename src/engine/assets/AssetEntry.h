#pragma once
// One authored catalogue entry as the asset loader delivers it: its class name, the file it came
// from, and its fields as JSON. The game turns entries into its own classes.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

struct AssetEntry {
    std::string className;  // e.g. "Item", "Seed", "Vegetable", "SprinklerItem"
    std::string file;       // path relative to the content folder, for error messages
    nlohmann::json fields;  // the entry's authored fields
};

}  // namespace eng
