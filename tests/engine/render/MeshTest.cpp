/*
 * Checks the geometry of the built-in shapes and of models put together from them. Shapes are
 * asked for by name, some with a detail suffix such as "Cylinder:8", and judged by volume, facing
 * and triangle count. Models are loaded from JSON as lists of placed parts, which may themselves
 * be models, and merged into one mesh when looked up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

using namespace eng;

namespace {

// Six times the enclosed volume, from the triangles' orientation: positive when every face winds
// counter-clockwise seen from outside, as the renderer's face culling expects.
float SignedVolume6(const Mesh& m) {
    float v = 0.f;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        // Each triangle forms a tetrahedron with the origin, and a · (b × c) is six times its
        // signed volume. Over a closed mesh the parts outside the shape cancel, so a unit box sums
        // to 6, or to -6 if wound the other way.
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c));
    }
    return v;
}

TEST(Primitives, ClosedShapesFaceOutwardWithTheirVolume) {
    struct Case {
        const char* name;
        float volume;     // of the ideal shape in unit size
        float tolerance;  // the low-poly shape is smaller than the ideal one
        size_t maxTriangles;
    };
    const float pi = 3.14159265f;
    // The shapes have radius 0.5 and height 1, so the sphere is 4/3 π 0.5³ = π/6 and the cylinder
    // π/4. The capsule is that cylinder plus one sphere, and the torus is 2π²Rr² with R + r =
    // 0.425 + 0.075 = 0.5.
    const Case cases[] = {
        {"Box", 1.f, 0.001f, 12},
        {"Sphere", pi / 6.f, 0.25f, 120},
        {"Icosphere:1", pi / 6.f, 0.2f, 80},
        {"Cylinder:8", pi / 4.f, 0.15f, 30},
        {"Cone:8", pi / 12.f, 0.15f, 14},
        {"Capsule", pi / 4.f + pi / 6.f, 0.2f, 100},
        {"Torus:12x6", 2.f * pi * pi * 0.425f * 0.075f * 0.075f, 0.25f, 150},
        {"Wedge", 0.5f, 0.001f, 8},
    };
    MeshLibrary library;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh* m = library.Find(c.name);
        ASSERT_NE(nullptr, m);
        const float volume = SignedVolume6(*m) / 6.f;
        EXPECT_GT(volume, 0.f);
        // The tolerance is a share of the ideal volume: the sphere may be off by 0.25 × 0.524,
        // about 0.13.
        EXPECT_NEAR(c.volume, volume, c.volume * c.tolerance);
        EXPECT_LE(m->triangleCount(), c.maxTriangles);
        // Unit size: everything inside the unit box (the capsule is 2 tall).
        EXPECT_LE(m->boundsMax.x, 0.5f + 1e-5f);
        EXPECT_GE(m->boundsMin.x, -0.5f - 1e-5f);
    }
}

TEST(Primitives, FlatShapesFaceTheirSide) {
    struct Case {
        const char* name;
        Vec3 facing;
    };
    const Case cases[] = {{"Plane:3", kUp}, {"Disc", kUp}, {"Ring", kUp}, {"Quad", kForward}};
    MeshLibrary library;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh* m = library.Find(c.name);
        ASSERT_NE(nullptr, m);
        // Without triangles the loop below would check nothing and pass.
        ASSERT_FALSE(m->indices.empty());
        for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            const Vec3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                       d = m->vertices[m->indices[i + 2]].position;
            // A flat shape encloses no volume, so each triangle's normal is compared with the
            // expected side instead; a triangle of no area fails too.
            EXPECT_GT(glm::dot(glm::cross(b - a, d - a), c.facing), 0.f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshLibrary, ModelsMergeTheirPlacedAndColouredParts) {
    Log::Clear();
    MeshLibrary library;
    const auto doc = nlohmann::json::parse(R"([
      {"name": "Models/Post", "parts": [
        {"mesh": "Box", "position": [0, 1, 0], "scale": [1, 2, 1], "color": "#ff0000"},
        {"mesh": "Box", "position": {"x": 3}, "color": [0, 0, 1]}]},
      {"name": "Models/Fence", "parts": [
        {"mesh": "Models/Post"}, {"mesh": "Models/Post", "position": [10, 0, 0], "rotation": [0, 90, 0]}]},
      {"name": "Models/Loop", "parts": [{"mesh": "Models/Loop"}, {"mesh": "Box"}]},
      {"name": "Models/Broken"}
    ])");
    // "Models/Broken" has no parts and is the one left out. The loop counts as loaded here.
    EXPECT_EQ(3u, library.LoadJson(doc, "models.json"));
    EXPECT_TRUE(Log::Contains("models.json", LogLevel::Error));

    const Mesh* post = library.Find("Models/Post");
    ASSERT_NE(nullptr, post);
    EXPECT_EQ(24u, post->triangleCount());
    // The first box is stretched to 2 and centred at y = 1, so it spans 0 to 2; the second spans
    // -0.5 to 0.5 and sets the lower bound. At x = 3 its right side reaches 3.5.
    EXPECT_FLOAT_EQ(-0.5f, post->boundsMin.y);
    EXPECT_FLOAT_EQ(2.f, post->boundsMax.y);
    EXPECT_FLOAT_EQ(3.5f, post->boundsMax.x);
    // Parts are merged in the order listed, so the red box comes first and the blue one last.
    EXPECT_EQ(PackColor({1, 0, 0, 1}), post->vertices.front().color);
    EXPECT_EQ(PackColor({0, 0, 1, 1}), post->vertices.back().color);

    const Mesh* fence = library.Find("Models/Fence");
    ASSERT_NE(nullptr, fence);
    EXPECT_EQ(48u, fence->triangleCount());
    EXPECT_GT(SignedVolume6(*fence), 0.f);  // placing and turning parts keeps them facing out

    // A model that contains itself is built without the loop, and reported.
    const Mesh* loop = library.Find("Models/Loop");
    ASSERT_NE(nullptr, loop);
    EXPECT_EQ(12u, loop->triangleCount());
    EXPECT_TRUE(Log::Contains("contains itself", LogLevel::Error));

    EXPECT_EQ(nullptr, library.Find("Models/Nothing"));
    EXPECT_TRUE(Log::Contains("no mesh 'Models/Nothing'", LogLevel::Error));
}

TEST(Mesh, MirroredPartsStayOutwardFacing) {
    Mesh merged;
    // A scale of -1 on one axis turns every triangle's winding round, so Append has to swing it
    // back or the volume would come out negative.
    merged.Append(primitives::Box(), glm::scale(Mat4(1.f), Vec3{-1.f, 1.f, 1.f}));
    EXPECT_GT(SignedVolume6(merged), 0.f);
}

}  // namespace
