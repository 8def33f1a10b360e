/*
 * Works on mesh geometry: packs vertex colours, measures bounds and joins meshes. Append brings
 * the other mesh's vertices into this one's space, tints them and shifts their indices, then calls
 * ComputeBounds so the bounds match the result.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

uint32_t PackColor(Vec4 c) {
    // Clamping comes first, so a channel outside 0 ... 1 saturates instead of spilling into its
    // neighbour's byte. {1, 0.5, 0, 1} gives bytes 255, 128, 0, 255, packed as 0xff0080ff.
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

Vec4 UnpackColor(uint32_t c) {
    return Vec4{static_cast<float>(c & 0xff), static_cast<float>((c >> 8) & 0xff),
                static_cast<float>((c >> 16) & 0xff), static_cast<float>((c >> 24) & 0xff)} /
           255.f;
}

void Mesh::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = center = Vec3{0.f};
        radius = 0.f;
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
    // The sphere is centred on the box, so its radius needs a second pass once the box is final.
    center = (boundsMin + boundsMax) * 0.5f;
    radius = 0.f;
    for (const auto& v : vertices) radius = std::max(radius, glm::length(v.position - center));
}

void Mesh::Append(const Mesh& other, const Mat4& transform, Vec4 color) {
    // Taken before any vertex is added: the other mesh's index 0 becomes `base`.
    const auto base = static_cast<uint32_t>(vertices.size());
    // A mirroring transform turns the winding inside out; flip it back.
    const bool mirrored = glm::determinant(Mat4(glm::mat3(transform))) < 0.f;
    for (const auto& v : other.vertices) {
        MeshVertex out;
        out.position = Vec3(transform * Vec4(v.position, 1.f));
        out.color = PackColor(UnpackColor(v.color) * color);
        vertices.push_back(out);
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
        indices.push_back(base + a);
        indices.push_back(base + (mirrored ? c : b));
        indices.push_back(base + (mirrored ? b : c));
    }
    ComputeBounds();
}

}  // namespace eng
