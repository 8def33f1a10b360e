#pragma once
// The meshes of a scene by name. Built-in shapes are made on first use from their name, with an
// optional detail after a colon: "Box", "Sphere", "Sphere:12x8", "Icosphere:1", "Cylinder:6",
// "Cone:5", "Capsule:8", "Plane:8", "Torus:12x6", "Disc:24", "Ring:48", "Quad", "Wedge", "Star:4", "Hoop:32".
// Models are content (content/Models/*.json): parts of shapes or other models, each placed, scaled and
// coloured, merged into one mesh so a whole prop draws at once (see docs/content-format.md).
// Meshes never move in memory once made; an unknown name gives null and one log line. Every mesh of
// more than a few dozen triangles also gets a version with about a quarter of them, which the
// renderer draws where the mesh covers only a few pixels.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Mesh.h"

namespace eng {

class AssetLoader;

class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();

    // Every model document under `assetPath`; returns how many were read.
    size_t LoadAll(const AssetLoader& assets, std::string_view assetPath = "Models");
    size_t LoadJson(const nlohmann::json& doc, std::string_view file);

    Mesh& Add(Mesh mesh);
    // Null (reported once per name) when the name is neither a shape nor a model.
    const Mesh* Find(std::string_view name);
    // Only what was already made or added, without building or reporting.
    const Mesh* Existing(std::string_view name) const;
    size_t size() const { return meshes_.size(); }

private:
    const Mesh* Build(const std::string& name);
    // Gives a mesh of many triangles its simpler version, made with meshoptimizer.
    void MakeLod(Mesh& mesh);

    std::unordered_map<std::string, std::unique_ptr<Mesh>> meshes_;
    std::unordered_map<std::string, nlohmann::json> models_;  // described, built on first use
    std::vector<std::string> building_;                       // models being built (cycle guard)
    std::vector<std::string> reported_;
};

}  // namespace eng
