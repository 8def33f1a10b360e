#pragma once
// The command line as the game reads it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    // A script file, "-" for standard input; headless without one reads standard input.
    std::optional<std::string> script;
    // The settings store file, and the data folder that holds it (and the analytics files).
    std::filesystem::path store;
    // --store was given: a file that cannot be used stops the game before it starts.
    bool storeGiven = false;
    std::filesystem::path dataDir;
    // The authored content folder.
    std::filesystem::path content;
    std::optional<uint32_t> seed;
    // Seconds per headless frame.
    double dt = 1.0 / 60.0;
    // "ru", "en" or "tr"; none lets the game choose.
    std::optional<std::string> language;
    // Touch input mode (on-screen controls; the primary button acts as a finger).
    bool touch = false;
    // Added to the device clock, for trying out what happens after time away.
    double clockOffsetSeconds = 0.0;
    // The analytics file (JSON lines); default: analytics.jsonl in the data folder.
    std::filesystem::path analytics;
    // The remote configuration's source in place of the content's: a JSON file or an http(s) address.
    std::optional<std::string> remoteConfig;
};

}  // namespace app
