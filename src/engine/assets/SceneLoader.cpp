#include "engine/assets/SceneLoader.h"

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
    auto doc = assets_.LoadJson(path);
    if (!doc) return false;
    return Load(scene, *doc, path + ".json");
}

bool SceneLoader::Load(Scene& scene, const nlohmann::json& doc, const std::string& file) const {
    if (!doc.is_array()) {
        Log::Error("{}: a scene must be an array of object descriptions", file);
        return false;
    }
    ObjectBuilder build(scene, registry_, file);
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
