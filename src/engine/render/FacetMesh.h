#pragma once
// A mesh laid out for flat shading done per face: every triangle's last vertex (the one GL takes
// a `flat` value from) is its own and carries the face's normal, so the light is worked out once
// per face in the vertex stage instead of for every pixel. Vertices shared by faces stay shared
// where they can; a vertex is copied only when all three of a triangle's are already some other
// face's last one (about one copy for every two triangles of a closed mesh).
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace eng {

struct FacetVertex {
    Vec3 position;
    uint32_t color = 0xffffffffu;
    Vec3 normal{0.f};  // the face's, on the vertex that ends it; unused elsewhere
};

struct FacetMesh {
    std::vector<FacetVertex> vertices;
    std::vector<uint32_t> indices;  // the same triangles, same winding, each turned to end on its own vertex

    static FacetMesh From(const Mesh& mesh);
};

}  // namespace eng
