/*
 * Turns scene documents into live objects, either from one JSON file or from all documents of a
 * folder, with one ObjectBuilder per document. Both routes run inside a single Scene::Load and in
 * two passes: every root is built first, then the fields are read. The loader changes nothing of
 * its own during a load, so one instance can load many scenes.
 */
#include "engine/assets/SceneLoader.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

SceneLoader::SceneLoader(const AssetLoader& assets, const ComponentRegistry& registry,
                         const TemplateLibrary* templates)
    : assets_(assets), registry_(registry), templates_(templates) {}

bool SceneLoader::Load(Scene& scene, std::string_view name) const {
    const std::string path = "Scene/" + std::string(name);
    // A folder wins over a file: with both Scene/Farm/ and Scene/Farm.json present, "Farm" reads
    // the folder.
    if (std::filesystem::is_directory(assets_.root() / path)) return LoadFolder(scene, path);
    auto doc = assets_.LoadJson(path);
    if (!doc) return false;
    return Load(scene, *doc, path + ".json");
}

bool SceneLoader::LoadFolder(Scene& scene, const std::string& path) const {
    // Each subsystem authors its own file; together they are one scene and one load, so references
    // may cross files.
    const auto docs = assets_.LoadDocuments(path);
    if (docs.empty()) {
        Log::Error("{}: no scene files in the folder", path);
        return false;
    }
    // One builder per document makes error lines name the right file. Builders point into docs
    // until ReadFields is done, so docs must stay alive and unchanged.
    std::vector<std::unique_ptr<ObjectBuilder>> builders;
    scene.Load([&] {
        for (const auto& d : docs) {
            if (!d.json.is_array()) {
                Log::Error("{}: a scene must be an array of object descriptions", d.file);
                continue;
            }
            auto& build = *builders.emplace_back(std::make_unique<ObjectBuilder>(scene, registry_, d.file));
            build.SetAssets(&assets_);
            if (templates_) {
                build.SetTemplateLookup([lib = templates_](std::string_view n) { return lib->Find(n); });
            }
            for (const auto& root : d.json) build.Build(root, nullptr);
        }
        // A separate loop, because reading fields per document would leave references into later
        // documents without a target.
        for (auto& build : builders) build->ReadFields();
    });
    // One array document is enough for true, even if others were skipped.
    return !builders.empty();
}

bool SceneLoader::Load(Scene& scene, const nlohmann::json& doc, const std::string& file) const {
    if (!doc.is_array()) {
        Log::Error("{}: a scene must be an array of object descriptions", file);
        return false;
    }
    ObjectBuilder build(scene, registry_, file);
    build.SetAssets(&assets_);
    if (templates_) {
        build.SetTemplateLookup([lib = templates_](std::string_view n) { return lib->Find(n); });
    }
    scene.Load([&] {
        for (const auto& root : doc) build.Build(root, nullptr);
        build.ReadFields();
    });
    return true;
}

}  // namespace eng
