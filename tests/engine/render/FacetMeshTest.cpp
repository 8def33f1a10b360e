/*
 * Converts a range of primitive shapes with FacetMesh::From and compares each result with its
 * source triangle by triangle, through positions, because the vertex numbering may differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/FacetMesh.h"
#include "engine/render/Primitives.h"

using namespace eng;

// Every triangle keeps its corners and winding, ends on a vertex of its own that carries the face's
// normal, and the mesh stays well under one vertex per corner.
TEST(FacetMesh, EachFaceEndsOnItsOwnVertexWithItsNormal) {
    for (const Mesh& mesh : {primitives::Box(), primitives::Sphere(10, 6), primitives::Icosphere(1),
                             primitives::Cylinder(12), primitives::Disc(8)}) {
        const FacetMesh f = FacetMesh::From(mesh);
        ASSERT_EQ(mesh.indices.size(), f.indices.size());
        std::set<uint32_t> ends;
        for (size_t t = 0; t < f.indices.size(); t += 3) {
            const Vec3 want[3] = {mesh.vertices[mesh.indices[t]].position,
                                  mesh.vertices[mesh.indices[t + 1]].position,
                                  mesh.vertices[mesh.indices[t + 2]].position};
            const Vec3 got[3] = {f.vertices[f.indices[t]].position, f.vertices[f.indices[t + 1]].position,
                                 f.vertices[f.indices[t + 2]].position};
            // A triangle may start at any of its corners, as turning it keeps the winding: A, B, C
            // may come back as B, C, A, which matches at k = 1, but A, C, B matches no k.
            bool turned = false;
            for (int k = 0; k < 3 && !turned; ++k) {
                turned = got[0] == want[k] && got[1] == want[(k + 1) % 3] && got[2] == want[(k + 2) % 3];
            }
            EXPECT_TRUE(turned) << "triangle " << t / 3 << " lost its corners or its winding";
            EXPECT_TRUE(ends.insert(f.indices[t + 2]).second)
                << "triangle " << t / 3 << " shares its last vertex";
            // The expected normal follows from the source winding. A triangle without area would
            // give a zero cross product and fail here, so the shapes must have none.
            const Vec3 n = glm::normalize(glm::cross(want[1] - want[0], want[2] - want[0]));
            EXPECT_LT(glm::length(f.vertices[f.indices[t + 2]].normal - n), 1e-4f);
        }
        EXPECT_LT(f.vertices.size(), f.indices.size()) << "fewer vertices than corners";
    }
}
