/*
 * Builds small scenes of mesh renderers, draws them through a NullRenderer with no window or GL
 * context set up, and checks the counters and lists the frame leaves behind. Add places an object,
 * Draw renders one frame, and BatchOf looks an object up in the resulting draw list. Tests
 * therefore change the scene or the limits first, draw, and only then read batches and shadows.
 * CrowdTest adds dense fields for hiding and for the detail budget.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderWorld.h"

using namespace eng;

namespace {

// A camera at the origin looking down +Z, and materials A and B.
class DrawListTest : public testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        camera = scene.CreateObject("Camera")->AddComponent<Camera>();
        camera->fieldOfView = 60.f;
        camera->farClip = 100.f;
        auto& materials = RenderWorld::Of(scene).materials();
        for (const char* name : {"A", "B"}) {
            Material m;
            m.name = name;
            materials.Add(m);
        }
    }

    // Mesh and material go in by name, so a test can switch either later by assigning another
    // name.
    MeshRenderer* Add(Vec3 at, std::string mesh = "Box", std::string material = "A") {
        GameObject* o = scene.CreateObject("Thing");
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = {std::move(material)};
        return r;
    }

    // With a 60-degree view the picture reaches tan 30 = 0.577 times the distance upwards, and
    // 1280 / 720 = 1.78 times that to each side. At distance 10 that is about 5.8 up and 10.3
    // sideways, which the positions in the tests count on.
    FrameStats Draw() { return renderer.Render(scene, camera, {1280, 720}); }

    // The batch drawing `r` this frame, or null; found by its placement.
    const DrawBatch* BatchOf(const MeshRenderer* r) const {
        // Compares world positions, so children of moved parents are found too. The first match
        // wins, opaque before transparent. The batch belongs to the latest frame, so ask again
        // after each Draw.
        const Vec3 at = r->transform().position();
        for (const auto* list : {&renderer.drawList().opaque(), &renderer.drawList().transparent()}) {
            for (const DrawBatch* b : *list) {
                for (const Mat4& m : b->instances) {
                    if (glm::length(Vec3(m[3]) - at) < 1e-4f) return b;
                }
            }
        }
        return nullptr;
    }

    Scene scene;
    Camera* camera = nullptr;
    NullRenderer renderer;
};

// Box with A, Box with B and Sphere with A are three pairs, so three draw calls are due for 3
// objects as for 1500.
TEST_F(DrawListTest, DrawCallsFollowDistinctMeshMaterialPairsNotObjects) {
    struct Case {
        int copies;
    };
    renderer.drawList().limits = {.budget = 0, .hideCrowded = false};  // every copy, in full
    for (const Case c : {Case{1}, Case{10}, Case{500}}) {
        SCOPED_TRACE(c.copies);
        std::vector<GameObject*> made;
        for (int i = 0; i < c.copies; ++i) {
            // Ten per row, with i / 10 as an integer division giving the row. The last of 500, i =
            // 499, lands at x = 4, z = 10 + 49 * 0.3 = 24.7, still inside the view.
            const Vec3 at{static_cast<float>(i % 10) - 5.f, 0.f, 10.f + static_cast<float>(i / 10) * 0.3f};
            made.push_back(&Add(at, "Box", "A")->gameObject());
            made.push_back(&Add(at, "Box", "B")->gameObject());
            made.push_back(&Add(at, "Sphere", "A")->gameObject());
        }
        const FrameStats s = Draw();
        EXPECT_EQ(3u, s.drawCalls);  // all near enough to keep their full meshes
        EXPECT_EQ(static_cast<size_t>(c.copies) * 3, s.instances);
        // 12 triangles for each of two boxes and 100 for the sphere make 124 per copy, so 62000
        // for 500.
        EXPECT_EQ(static_cast<size_t>(c.copies) * (12 * 2 + 100), s.triangles);
        for (GameObject* o : made) scene.DestroyImmediate(o);
    }
}

TEST_F(DrawListTest, OnlyWhatTheCameraSeesIsDrawn) {
    struct Case {
        const char* name;
        Vec3 at;
        bool drawn;
    };
    // At distance 10 the left edge of the view is at x = -10 * 1.777 * 0.577 = -10.25. The last
    // case puts the centre 0.3 beyond it, yet part of the box reaches into view: culling has to go
    // by extent, not by centre.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"far to the left", {-50, 0, 10}, false},
        {"above the view", {0, 40, 10}, false},
        {"past the far plane", {0, 0, 150}, false},
        {"straddling the left edge", {-10.f * 1.777f * 0.577f - 0.3f, 0, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* r = Add(c.at);
        const FrameStats s = Draw();
        EXPECT_EQ(c.drawn ? 1u : 0u, s.instances);
        EXPECT_EQ(c.drawn ? 0u : 1u, s.culled);
        scene.DestroyImmediate(&r->gameObject());
    }
}

TEST_F(DrawListTest, SwappingAMaterialMovesTheInstanceInTheNextFrame) {
    MeshRenderer* r = Add({0, 0, 10});
    Add({1, 0, 10});
    Draw();
    ASSERT_EQ(1u, renderer.drawList().opaque().size());

    r->material = {"B"};
    const FrameStats s = Draw();
    EXPECT_EQ(2u, s.drawCalls);
    for (const DrawBatch* b : renderer.drawList().opaque()) {
        EXPECT_EQ(1u, b->instances.size()) << b->material->name;
    }

    // A material that does not exist draws with the stand-in and says so once.
    r->material = {"Nope"};
    // Two frames with the unknown name, so that a report made on each frame would count 2 below.
    Draw();
    Draw();
    const auto& opaque = renderer.drawList().opaque();
    const bool standIn = std::any_of(opaque.begin(), opaque.end(), [&](const DrawBatch* b) {
        return b->material == &RenderWorld::Of(scene).materials().missing();
    });
    EXPECT_TRUE(standIn);
    int reports = 0;
    // The comparison adds 0 or 1 per line. SetUp cleared the log, so lines of earlier tests do not
    // count.
    for (const auto& line : Log::Lines()) reports += line.text.find("Nope") != std::string::npos;
    EXPECT_EQ(1, reports);
}

TEST_F(DrawListTest, DisabledRenderersAndHiddenObjectsAreNotDrawn) {
    MeshRenderer* r = Add({0, 0, 10});
    GameObject* parent = scene.CreateObject("Parent");
    MeshRenderer* child = Add({0, 0, 12});
    child->transform().SetParent(parent, true);
    EXPECT_EQ(2u, Draw().instances);

    // Hides one object by its renderer's own switch, then the other through its parent, which has
    // no mesh itself. Undoing both must bring both back.
    r->SetEnabled(false);
    EXPECT_EQ(1u, Draw().instances);
    parent->SetActive(false);
    EXPECT_EQ(0u, Draw().instances);
    r->SetEnabled(true);
    parent->SetActive(true);
    EXPECT_EQ(2u, Draw().instances);
    // Destroy, unlike the DestroyImmediate used in other tests, is followed by a scene step before
    // the next draw is counted.
    scene.Destroy(&r->gameObject());
    scene.Step(0.016);
    EXPECT_EQ(1u, Draw().instances);
}

// Blending mixes a surface with what is already drawn behind it, so the farthest group has to come
// first. The near glass is added first, so creation order alone would fail.
TEST_F(DrawListTest, TransparentGroupsComeAfterOpaqueFarthestFirst) {
    auto& materials = RenderWorld::Of(scene).materials();
    for (const char* name : {"GlassNear", "GlassFar"}) {
        Material m;
        m.name = name;
        m.baseColor.a = 0.5f;
        m.transparent = true;
        materials.Add(m);
    }
    Add({0, 0, 5}, "Box", "GlassNear");
    Add({0, 0, 30}, "Box", "GlassFar");
    Add({0, 0, 10}, "Box", "A");
    Draw();
    ASSERT_EQ(1u, renderer.drawList().opaque().size());
    ASSERT_EQ(2u, renderer.drawList().transparent().size());
    EXPECT_EQ("GlassFar", renderer.drawList().transparent()[0]->material->name);
    EXPECT_EQ("GlassNear", renderer.drawList().transparent()[1]->material->name);
}

// Drawn near to far, what stands in front hides the rest before it is shaded.
TEST_F(DrawListTest, OpaqueGroupsAndTheirInstancesComeNearestFirst) {
    // Added far before near, so creation order alone cannot pass. The sphere at 20 stands between
    // the boxes at 12 and 30, yet both boxes stay in one group.
    MeshRenderer* farBox = Add({0, 0, 30}, "Box");
    MeshRenderer* nearBox = Add({0, 0, 12}, "Box");
    Add({1, 0, 20}, "Sphere");
    Draw();
    const auto& opaque = renderer.drawList().opaque();
    ASSERT_EQ(2u, opaque.size());
    EXPECT_EQ("Box", opaque[0]->mesh->name);  // its nearest instance is the nearest of all
    ASSERT_EQ(2u, opaque[0]->instances.size());
    EXPECT_FLOAT_EQ(nearBox->transform().position().z, opaque[0]->instances[0][3].z);
    EXPECT_FLOAT_EQ(farBox->transform().position().z, opaque[0]->instances[1][3].z);
    EXPECT_EQ("Sphere", opaque[1]->mesh->name);
}

// The disc takes x and z from the renderer but lies at y = 0, although the box hangs at 3. Its
// radius grows with the scale: 0.6 * 2 = 1.2.
TEST_F(DrawListTest, BlobShadowsLieOnTheGroundUnderTheirRenderers) {
    MeshRenderer* r = Add({2, 3, 10});
    r->blobShadow = true;
    r->transform().SetLocalScale(2.f);
    Add({0, 0, 10});
    Draw();
    ASSERT_EQ(1u, renderer.drawList().shadows().size());
    const ShadowBlob& blob = renderer.drawList().shadows()[0];
    EXPECT_FLOAT_EQ(2.f, blob.position.x);
    EXPECT_FLOAT_EQ(0.f, blob.position.y);
    EXPECT_FLOAT_EQ(10.f, blob.position.z);
    EXPECT_NEAR(0.6f * 2.f, blob.radius, 1e-4f);
}

}  // namespace

namespace {

TEST_F(DrawListTest, FarMeshesDrawTheirSimplerVersionsAndSpecksAreDropped) {
    const Mesh* sphere = RenderWorld::Of(scene).meshes().Find("Sphere:16x12");
    ASSERT_NE(nullptr, sphere->lod);
    ASSERT_NE(nullptr, sphere->distant);
    const size_t full = sphere->triangleCount(), far = sphere->lod->triangleCount(),
                 distant = sphere->distant->triangleCount();
    EXPECT_LT(far * 2, full);
    EXPECT_LT(distant, far);
    EXPECT_LE(distant, 16u);  // a handful
    struct Case {
        const char* name;
        float distance;
        float scale;
        size_t triangles;  // 0: not drawn at all
        bool shadow;
    };
    // A unit sphere is about 300 / distance pixels in radius on a 720-pixel-high 60-degree view.
    const Case cases[] = {
        {"near", 5.f, 1.f, full, true},
        {"far", 40.f, 1.f, far, true},
        {"small", 60.f, 1.f, distant, true},  // a handful of faces, its shadow still seen
        {"a few pixels", 90.f, 1.f, distant, false},
        {"a speck", 60.f, 0.1f, 0, false},
    };
    // By the rule above the radii are 60, 7.5, 5 and 3.3 pixels, and 0.5 for the speck at a tenth
    // of the size. The limits between mesh versions must fall between these values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* r = Add({0, 0, c.distance}, "Sphere:16x12");
        r->blobShadow = true;
        r->transform().SetLocalScale(c.scale);
        const FrameStats s = Draw();
        EXPECT_EQ(c.triangles == 0 ? 0u : 1u, s.instances);
        EXPECT_EQ(c.triangles == 0 ? 1u : 0u, s.culled);
        EXPECT_EQ(c.triangles, s.triangles);
        // Blob shadows are left out once the thing is only a few pixels across.
        EXPECT_EQ(c.shadow ? 1u : 0u, renderer.drawList().shadows().size());
        scene.DestroyImmediate(&r->gameObject());
    }
}

}  // namespace

namespace {

// The first draw comes before any change, so data wrongly kept from an earlier frame would show.
// BatchOf searches at the current position and finds nothing if the drawn matrix lags behind.
TEST_F(DrawListTest, WhatIsDrawnFollowsMovesRenamesAndParentsOfEachRenderer) {
    GameObject* parent = scene.CreateObject("Parent");
    MeshRenderer* r = Add({0, 0, 10});
    r->transform().SetParent(parent, true);
    Draw();
    ASSERT_NE(nullptr, BatchOf(r));

    parent->transform().SetPosition({1, 0, 2});  // the child moves with it
    Draw();
    ASSERT_NE(nullptr, BatchOf(r));
    EXPECT_NEAR(12.f, r->transform().position().z, 1e-4f);

    r->mesh = "Sphere";
    Draw();
    ASSERT_NE(nullptr, BatchOf(r));
    EXPECT_EQ("Sphere", BatchOf(r)->mesh->name);

    parent->transform().SetPosition({0, 0, -20});  // behind the camera now
    EXPECT_EQ(0u, Draw().instances);
}

// A dense field of one mesh, rows one behind the other at eye height, so the front rows cover the
// rest on screen.
class CrowdTest : public DrawListTest {
protected:
    // Filled row by row from the front: the first `columns` entries are the nearest row, and
    // back() is in the farthest. Twelve columns run from x = -3 to 2.5, twenty rows from z = 6 to
    // 15.5.
    std::vector<MeshRenderer*> Field(int rows, int columns, const char* mesh = "Box", float nearest = 6.f) {
        std::vector<MeshRenderer*> made;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                made.push_back(Add({static_cast<float>(column) * 0.5f - 0.25f * static_cast<float>(columns),
                                    0.f, nearest + static_cast<float>(row) * 0.5f},
                                   mesh));
            }
        }
        return made;
    }
};

TEST_F(CrowdTest, RowsBehindADenseFieldAreLeftOutButNotWhatRisesAboveOrStandsAlone) {
    const auto field = Field(20, 12);
    MeshRenderer* lone = Add({0.f, 0.f, 14.f}, "Sphere");  // one of a kind, deep in the field
    MeshRenderer* tall = field.back();
    tall->transform().SetPosition(tall->transform().position() + Vec3{0.f, 2.5f, 0.f});  // above the rest

    const FrameStats s = Draw();
    EXPECT_GT(s.hidden, field.size() / 2);
    for (int column = 0; column < 12; ++column)
        EXPECT_NE(nullptr, BatchOf(field[static_cast<size_t>(column)]));
    EXPECT_NE(nullptr, BatchOf(lone));
    EXPECT_NE(nullptr, BatchOf(tall));
    EXPECT_EQ(nullptr, BatchOf(field[field.size() - 2]));  // the back row, behind nineteen others

    renderer.drawList().limits.hideCrowded = false;
    const FrameStats all = Draw();
    EXPECT_EQ(0u, all.hidden);
    EXPECT_EQ(field.size() + 1, all.instances);
}

// Shadows of the field go to crowdShadows whether a member is drawn, hidden or behind the camera,
// while the lone sphere keeps its own disc. All 240 are due, including the two moved from z = 6 to
// -24.
TEST_F(CrowdTest, ACrowdCastsEveryShadowOnTheGroundEvenOfMembersLeftOut) {
    const auto field = Field(20, 12);
    for (MeshRenderer* r : field) r->blobShadow = true;
    // Two members behind the camera: their shadows stay in the ground's pictures, which so do not
    // change as the view turns.
    for (MeshRenderer* r : {field[0], field[1]})
        r->transform().SetPosition(r->transform().position() - Vec3{0, 0, 30});
    MeshRenderer* lone = Add({0.f, 0.f, 14.f}, "Sphere");
    lone->blobShadow = true;
    const FrameStats s = Draw();
    // If nothing were hidden, the count below would say nothing about hidden members, so the test
    // stops here.
    ASSERT_GT(s.hidden, 0u);
    EXPECT_EQ(nullptr, BatchOf(field[0]));
    EXPECT_EQ(field.size(), renderer.drawList().crowdShadows().size());  // the hidden ones' too
    ASSERT_EQ(1u, renderer.drawList().shadows().size());                 // the one of a kind: a disc
    EXPECT_FLOAT_EQ(14.f, renderer.drawList().shadows()[0].position.z);
}

// Measures first, then limits: the unlimited frame gives the triangle count from which a budget
// too small for full detail is derived. The lone sphere has another tessellation, so it is not
// part of the crowd's mesh.
TEST_F(CrowdTest, OverItsBudgetAFrameSimplifiesItsCrowdsButNotTheOneOfAKind) {
    renderer.drawList().limits.hideCrowded = false;
    const auto field = Field(10, 12, "Sphere:16x12", 20.f);  // some 25 to 31 pixels in radius
    MeshRenderer* lone = Add({0.f, 1.f, 22.f}, "Sphere:12x8");
    const size_t full = RenderWorld::Of(scene).meshes().Find("Sphere:16x12")->triangleCount();
    const size_t loneFull = RenderWorld::Of(scene).meshes().Find("Sphere:12x8")->triangleCount();

    // A budget of 0 means no limit, and the detail scale then stays at 1.
    renderer.drawList().limits.budget = 0;
    const FrameStats unlimited = Draw();
    EXPECT_EQ(field.size() * full + loneFull, unlimited.triangles);
    EXPECT_FLOAT_EQ(1.f, renderer.drawList().detailScale());

    const size_t budget = unlimited.triangles / 3;
    renderer.drawList().limits.budget = budget;
    const FrameStats limited = Draw();
    EXPECT_GT(renderer.drawList().detailScale(), 1.f);
    // The budget covers more than triangles: each instance adds kInstanceCost on top of those it
    // draws.
    EXPECT_LE(limited.triangles + DrawLimits::kInstanceCost * limited.instances, budget);
    EXPECT_EQ(field.size() + 1, limited.instances);  // simpler, but all still there
    ASSERT_NE(nullptr, BatchOf(lone));
    EXPECT_EQ(loneFull, BatchOf(lone)->mesh->triangleCount());
    // The nearest row keeps more detail than the farthest.
    EXPECT_GE(BatchOf(field.front())->mesh->triangleCount(), BatchOf(field.back())->mesh->triangleCount());
    // The check above also passes when both rows use the same version; this one proves that the
    // far row was simplified.
    EXPECT_LT(BatchOf(field.back())->mesh->triangleCount(), full);
}

}  // namespace
