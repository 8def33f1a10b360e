#pragma once
// Reads authored content from the content folder (--content DIR):
//  - catalogue entries: every *.json file under an asset path, e.g. "GameData/Items";
//  - text assets by path, e.g. "names" (content/names.txt);
//  - JSON documents by path, e.g. "Scene/Main" (content/Scene/Main.json);
//  - sound clips by address, e.g. "Audio/Ambient1" (content/Audio/Ambient1.wav, .ogg or .flac),
//    synchronously or asynchronously with the completion delivered on the main thread (see
//    PumpCompletions). Decoded clips are kept by address for the life of the loader.
// A bad file is reported in the log with its file name (and entry or field where there is one); it
// never throws. Paths that would leave the content folder ("..", absolute) are refused the same way.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetEntry.h"
#include "engine/assets/AudioClip.h"

namespace eng {

class AssetLoader {
public:
    explicit AssetLoader(std::filesystem::path contentRoot);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    const std::filesystem::path& root() const;

    // Every entry under `assetPath` (searched recursively), files in name order, entries in file
    // order. A file holds one entry object or an array of them. Malformed files and entries are
    // logged and skipped.
    std::vector<AssetEntry> LoadAll(std::string_view assetPath) const;
    // Only the entries whose className is one of `classNames`.
    std::vector<AssetEntry> LoadAll(std::string_view assetPath,
                                    const std::vector<std::string>& classNames) const;

    struct Document {
        std::string file;  // relative to the content folder
        nlohmann::json json;
    };
    // Every *.json document under `assetPath` (recursively), files in name order; files that cannot
    // be read or parsed are logged and skipped.
    std::vector<Document> LoadDocuments(std::string_view assetPath) const;

    // The text of "names" -> content/names.txt; nullopt (and a log line) when missing.
    std::optional<std::string> LoadText(std::string_view path) const;
    // A JSON document by path without extension ("Scene/Main" -> content/Scene/Main.json).
    std::optional<nlohmann::json> LoadJson(std::string_view path) const;

    // Null (and a log line) when no file of a known sound format exists or it cannot be decoded.
    AudioClipPtr LoadClip(std::string_view address) const;
    // Loads on a worker thread; `done` runs on the main thread inside PumpCompletions (null clip on
    // failure), never inside this call, even when the clip is already cached.
    void LoadClipAsync(std::string_view address, std::function<void(AudioClipPtr)> done);
    // Called once per frame on the main thread; runs the completions that are ready.
    void PumpCompletions();
    // Blocks until every asynchronous request has finished and its completion has run (tests, shutdown).
    void WaitForAll();
    // Requests sent and not yet completed on the main thread.
    size_t pendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
