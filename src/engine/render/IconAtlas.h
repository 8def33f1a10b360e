#pragma once
// Item pictures rendered from the game's own models: every model drawn once, at start-up, into its
// cell of one offscreen texture (transparent around it, seen from three-quarters above with the
// world's flat shading), so the interface can show the same objects the world draws. Needs a
// current GL context while it is built, used and destroyed.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace eng {

class MaterialLibrary;
class MeshLibrary;
struct Material;
struct Mesh;

struct IconModel {
    std::string name;                    // what the interface asks for ("Icons/Carrot")
    const Mesh* mesh = nullptr;          // entries without a mesh are left out
    const Material* material = nullptr;  // null: the model's own colours, lit
};

class IconAtlas {
public:
    static constexpr int kCell = 128;

    IconAtlas() = default;
    ~IconAtlas();
    IconAtlas(const IconAtlas&) = delete;
    IconAtlas& operator=(const IconAtlas&) = delete;

    // The entries of an icon list ([{"icon", "mesh", "material"}], content/UI/Icons.json) with their
    // meshes and materials looked up; malformed entries are skipped.
    static std::vector<IconModel> FromList(const nlohmann::json& list, MeshLibrary& meshes,
                                           MaterialLibrary& materials);

    // Draws every model with a mesh in one pass. False, with the reason, when GL cannot do it.
    bool Build(const std::vector<IconModel>& models, std::string& error);

    struct Cell {
        int x = 0, y = 0;         // pixel corner in the texture (GL rows, bottom up)
        Vec2 uv0{0.f}, uv1{0.f};  // top-left and bottom-right, for a picture drawn y down
    };
    // Null when `name` was not drawn.
    const Cell* Find(std::string_view name) const;
    GLuint texture() const { return texture_; }
    glm::ivec2 size() const { return size_; }
    size_t count() const { return cells_.size(); }
    // The cell's pixels, RGBA, top row first (for checks and tests); empty for an unknown name.
    std::vector<uint8_t> ReadCell(std::string_view name) const;

private:
    GLuint texture_ = 0;
    glm::ivec2 size_{0};
    std::unordered_map<std::string, Cell> cells_;
};

}  // namespace eng
