#pragma once
// A triangle mesh in its own space: positions, a colour per vertex (white unless a model colours
// its parts) and indices. Faces are shaded flat from the triangle's own slope when drawn, so
// vertices are shared and carry no normals. Bounds are kept for culling.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct MeshVertex {
    Vec3 position;
    uint32_t color = 0xffffffffu;  // r, g, b, a bytes from the lowest
};

struct Mesh {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Axis-aligned bounds and the sphere around them.
    Vec3 boundsMin{0.f};
    Vec3 boundsMax{0.f};
    Vec3 center{0.f};
    float radius = 0.f;

    // A simpler version for when the mesh is small on screen (null when this one is simple enough).
    const Mesh* lod = nullptr;
    // A handful of triangles for when it is only a few pixels across (null when not worth it).
    const Mesh* distant = nullptr;

    size_t triangleCount() const { return indices.size() / 3; }
    void ComputeBounds();
    // Appends `other` placed by `transform`, tinted by `color` (rgba 0 ... 1).
    void Append(const Mesh& other, const Mat4& transform, Vec4 color = Vec4{1.f});
};

uint32_t PackColor(Vec4 c);
Vec4 UnpackColor(uint32_t c);

}  // namespace eng
