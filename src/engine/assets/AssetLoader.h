#pragma once
// Reads authored content from the content folder (--content DIR):
//  - catalogue entries: every *.json file under an asset path, e.g. "GameData/Items";
//  - text assets by path, e.g. "names" (content/names.txt);
//  - sound clips by address, e.g. "Audio/Ambient1" (content/Audio/Ambient1.wav), synchronously or
//    asynchronously with the completion delivered on the main thread (see PumpCompletions).
// A bad file is reported in the log with its file name (and field where there is one); it never throws.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetEntry.h"
#include "engine/assets/AudioClip.h"

namespace eng {

class AssetLoader {
public:
    explicit AssetLoader(std::filesystem::path contentRoot);
    ~AssetLoader();

    const std::filesystem::path& root() const;

    // Every entry under `assetPath`, files in name order. Malformed files are logged and skipped.
    std::vector<AssetEntry> LoadAll(std::string_view assetPath) const;
    // Only the entries whose className is one of `classNames`.
    std::vector<AssetEntry> LoadAll(std::string_view assetPath, const std::vector<std::string>& classNames) const;

    // The text of "names" -> content/names.txt; nullopt (and a log line) when missing.
    std::optional<std::string> LoadText(std::string_view path) const;
    // A JSON document by path without extension ("Scene/Main" -> content/Scene/Main.json).
    std::optional<nlohmann::json> LoadJson(std::string_view path) const;

    AudioClipPtr LoadClip(std::string_view address) const;
    // Loads on a worker thread; `done` runs on the main thread inside PumpCompletions (null clip on failure).
    void LoadClipAsync(std::string_view address, std::function<void(AudioClipPtr)> done);
    // Called once per frame on the main thread; runs the completions that are ready.
    void PumpCompletions();
    // Blocks until every asynchronous request has finished and its completion has run (tests, shutdown).
    void WaitForAll();

    // The loader of the running game (set by whoever creates it, cleared when it goes).
    static AssetLoader* instance;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
