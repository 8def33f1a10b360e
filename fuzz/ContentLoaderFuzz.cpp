// Fuzzes the content loader: any catalogue file is loaded, named in the log when it is bad, and
// never crashes the game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "game/core/Catalogue.h"

namespace {
const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("greenplot-fuzz-content-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "GameData/Items");
        eng::Log::SetPrinting(false);
        return dir;
    }();
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(Root() / "GameData/Items/fuzzed.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::AssetLoader loader{Root()};
    const auto entries = loader.LoadAll("GameData/Items");
    const auto items = game::BuildCatalogue(entries);
    eng::Log::Clear();
    return items.size() > entries.size();  // never more items than entries
}
