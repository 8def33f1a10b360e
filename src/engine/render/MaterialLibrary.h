#pragma once
// The materials of a scene by name. Content describes them in content/Materials/*.json (see
// docs/content-format.md); a name that is not there draws with a magenta stand-in so the mistake
// shows, with one log line per missing name.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Material.h"

namespace eng {

class AssetLoader;

class MaterialLibrary {
public:
    MaterialLibrary();

    // Every document under `assetPath` ("Materials"); returns how many materials were read.
    size_t LoadAll(const AssetLoader& assets, std::string_view assetPath = "Materials");
    // One description or an array of them; `file` names the source in log lines.
    size_t LoadJson(const nlohmann::json& doc, std::string_view file);

    // Adds or replaces a material by its name.
    Material& Add(Material material);
    // Null when there is none of that name.
    Material* Find(std::string_view name);
    const Material* Find(std::string_view name) const;
    // The material, or the stand-in (reported once per name). No name at all is plain white.
    Material& Resolve(std::string_view name);
    const Material& missing() const { return *missing_; }

    size_t size() const { return byName_.size(); }

private:
    std::unordered_map<std::string, std::unique_ptr<Material>> byName_;
    std::unique_ptr<Material> missing_;
    std::unique_ptr<Material> plain_;
    std::vector<std::string> reported_;
};

}  // namespace eng
