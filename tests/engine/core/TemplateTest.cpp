/*
 * Checks that a Template builds a fresh object tree on each Instantiate call by running its
 * builder function. Values the builder sets must be in place before OnCreate, the given position
 * counts in world space even under a parent, and copies share no objects.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

using namespace eng;
using test::Journal;
using test::Recorder;

namespace {
struct Tuned : Component {
    int value = 0;
    // Starts at -1 so that "never created" differs from "created with the default 0".
    int seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = value; }
};
}  // namespace

TEST(Template, InstantiatesATreeWithAuthoredValuesSetBeforeOnCreate) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Template plant("Plant", [&](GameObject& root) {
        // The value is set after AddComponent returns, yet OnCreate must see 7, so creation has to
        // wait until the builder is done.
        root.AddComponent<Tuned>()->value = 7;
        root.AddComponent<Recorder>(j, "root");
        GameObject* leaf = root.scene().CreateObject("Leaf", &root);
        leaf->transform().SetLocalPosition({0, 1, 0});
        leaf->AddComponent<Recorder>(j, "leaf");
    });
    GameObject* holder = scene.CreateObject("Holder");
    holder->transform().SetPosition({100, 0, 0});
    GameObject* a = plant.Instantiate(scene, {1, 0, 0}, Euler(0, 90, 0), holder);
    GameObject* b = plant.Instantiate(scene, {2, 0, 0}, Identity());

    EXPECT_EQ(7, a->GetComponent<Tuned>()->seenAtCreate);
    EXPECT_EQ(holder, a->parent());
    // The holder stands at x = 100; a position taken as local would give 101 here.
    EXPECT_NEAR(1.f, a->transform().position().x, 1e-4f);  // world placement
    EXPECT_NEAR(1.f, a->FindChild("Leaf")->transform().position().y, 1e-4f);
    EXPECT_NE(a->FindChild("Leaf"), b->FindChild("Leaf"));
    // The leaf is created before the root is enabled: the whole tree is created first, as in a
    // load.
    EXPECT_LT(j.IndexOf("leaf.create"), j.IndexOf("root.enable"));
    scene.Destroy(a);
    scene.Step(1.0 / 60);
    EXPECT_NE(nullptr, b->FindChild("Leaf"));
}
