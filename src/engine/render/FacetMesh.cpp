/*
 * Rebuilds an indexed mesh in one pass over its triangles, ending each on a vertex that no earlier
 * triangle ended on and writing the face's normal there.
 */
#include "engine/render/FacetMesh.h"

namespace eng {

FacetMesh FacetMesh::From(const Mesh& mesh) {
    FacetMesh out;
    out.vertices.reserve(mesh.vertices.size() + mesh.indices.size() / 6);
    for (const MeshVertex& v : mesh.vertices) out.vertices.push_back({v.position, v.color, Vec3{0.f}});
    std::vector<bool> ends(mesh.vertices.size(), false);
    out.indices.reserve(mesh.indices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const Vec3 a = mesh.vertices[i[0]].position, b = mesh.vertices[i[1]].position,
                   c = mesh.vertices[i[2]].position;
        const Vec3 cross = glm::cross(b - a, c - a);
        const float length = glm::length(cross);
        // A triangle without area has a zero cross product; straight up avoids dividing by zero.
        const Vec3 normal = length > 0.f ? cross / length : Vec3{0.f, 1.f, 0.f};
        // Turning (a, b, c) to (b, c, a) or (c, a, b) keeps the winding.
        int turn = -1;
        // Corner 2 is tried first because it needs no turn; choosing 0 writes (a, b, c) as (b, c,
        // a).
        for (int k : {2, 0, 1}) {
            if (!ends[i[k]]) {
                turn = k;
                break;
            }
        }
        if (turn < 0) {
            // The copy carries another face's normal until this face's replaces it below.
            out.vertices.push_back(out.vertices[i[2]]);
            i[2] = static_cast<uint32_t>(out.vertices.size() - 1);
            // `ends` must keep one flag per output vertex, as the copy's is set below.
            ends.push_back(false);
            turn = 2;
        }
        const uint32_t turned[3] = {i[(turn + 1) % 3], i[(turn + 2) % 3], i[turn]};
        ends[turned[2]] = true;
        out.vertices[turned[2]].normal = normal;
        out.indices.insert(out.indices.end(), {turned[0], turned[1], turned[2]});
    }
    return out;
}

}  // namespace eng
