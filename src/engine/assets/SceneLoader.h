#pragma once
// Loads an authored scene, content/Scene/<name>.json — or every file of the folder content/Scene/<name>/
// in name order — each an array of root object descriptions (see ObjectBuilder). Everything is built inside
// one Scene::Load, so every object has its authored values and every OnCreate has run before any OnEnable;
// references may point to objects declared later in the file.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class AssetLoader;
class ComponentRegistry;
class Scene;
class TemplateLibrary;

class SceneLoader {
public:
    // All three must outlive the loader; without a library, template fields cannot be read.
    SceneLoader(const AssetLoader& assets, const ComponentRegistry& registry,
                const TemplateLibrary* templates = nullptr);

    // False (and a log line) when the file is missing or is not an array; bad objects, components and
    // fields inside it are logged and skipped, and the rest loads.
    bool Load(Scene& scene, std::string_view name) const;
    bool Load(Scene& scene, const nlohmann::json& doc, const std::string& file) const;

private:
    bool LoadFolder(Scene& scene, const std::string& path) const;

    const AssetLoader& assets_;
    const ComponentRegistry& registry_;
    const TemplateLibrary* templates_;
};

}  // namespace eng
