/*
 * Fixes the order in which components receive their lifecycle calls. Recorder components append
 * "id.call" lines to a Journal, and the tests compare those lines after loading, stepping,
 * activating and enabling. Creation and enabling can happen at once, outside a frame, while start,
 * tick and late tick come only from Scene::Step. The last two tests leave the journal aside and
 * check how the object tree answers questions about activity, lookup and paths.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Scene.h"

using namespace eng;
using test::Journal;
using test::Recorder;

namespace {
constexpr double kDt = 1.0 / 60.0;
}

TEST(Lifecycle, LoadCreatesEverythingBeforeAnyEnableAndStartsBeforeFirstTick) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    // Inside Load the calls are held back until the whole tree is built: all creates run first,
    // then all enables, both in the order the objects were made.
    scene.Load([&] {
        scene.CreateObject("A")->AddComponent<Recorder>(j, "a");
        GameObject* b = scene.CreateObject("B");
        b->AddComponent<Recorder>(j, "b");
        scene.CreateObject("C", b)->AddComponent<Recorder>(j, "c");
    });
    ASSERT_EQ(
        (std::vector<std::string>{"a.create", "b.create", "c.create", "a.enable", "b.enable", "c.enable"}),
        j.lines);
    j.lines.clear();
    scene.Step(kDt);
    // A frame goes through the components phase by phase: all starts, then all ticks, then all
    // late ticks, so a tick can count on the others having started.
    EXPECT_EQ((std::vector<std::string>{"a.start", "b.start", "c.start", "a.tick", "b.tick", "c.tick",
                                        "a.late", "b.late", "c.late"}),
              j.lines);
    j.lines.clear();
    scene.Step(kDt);
    // Start belongs to the first frame alone; from the second on a component only ticks.
    EXPECT_EQ(0, j.Count("a.start"));
    EXPECT_EQ(1, j.Count("a.tick"));
}

TEST(Lifecycle, ComponentAddedOutsideALoadIsCreatedAndEnabledAtOnce) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    scene.CreateObject("A")->AddComponent<Recorder>(j, "a");
    // With no Load around it there is nothing to wait for, so both calls have run by the time
    // AddComponent returns.
    EXPECT_EQ((std::vector<std::string>{"a.create", "a.enable"}), j.lines);
}

TEST(Lifecycle, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* parent = nullptr;
    scene.Load([&] {
        parent = scene.CreateObject("Page");
        // Switched off before the child exists, so the child is inactive in the hierarchy through
        // its parent and gets not even OnCreate when the load ends.
        parent->SetActive(false);
        scene.CreateObject("Child", parent)->AddComponent<Recorder>(j, "child");
    });
    scene.Step(kDt);
    EXPECT_TRUE(j.lines.empty());
    parent->SetActive(true);
    // SetActive runs create and enable directly, without waiting for a step; start still waits for
    // the next frame.
    EXPECT_EQ((std::vector<std::string>{"child.create", "child.enable"}), j.lines);
    scene.Step(kDt);
    // Start comes immediately before the first tick, with no other call in between.
    EXPECT_EQ(j.IndexOf("child.start") + 1, j.IndexOf("child.tick"));
    j.lines.clear();
    parent->SetActive(false);
    scene.Step(kDt);
    // The step after deactivation adds nothing: the journal holds the disable and no tick.
    EXPECT_EQ((std::vector<std::string>{"child.disable"}), j.lines);
    parent->SetActive(true);
    EXPECT_EQ(0, j.Count("child.create"));  // created once only
    EXPECT_EQ(1, j.Count("child.enable"));
}

TEST(Lifecycle, DisabledComponentNeitherTicksNorStartsUntilEnabled) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Recorder* r = nullptr;
    scene.Load([&] {
        r = scene.CreateObject("A")->AddComponent<Recorder>(j, "a");
        // Disabling the component differs from deactivating its object: OnCreate still runs at the
        // end of the load, and only enable, start and the ticks wait.
        r->SetEnabled(false);
    });
    scene.Step(kDt);
    EXPECT_EQ((std::vector<std::string>{"a.create"}), j.lines);
    r->SetEnabled(true);
    scene.Step(kDt);
    EXPECT_EQ((std::vector<std::string>{"a.create", "a.enable", "a.start", "a.tick", "a.late"}), j.lines);
}

TEST(Lifecycle, ObjectCreatedDuringATickStartsAndTicksFromTheNextFrame) {
    // Adds one object from within a tick, while the scene is in the middle of its frame; the flag
    // keeps later ticks from adding more.
    struct Spawner : Component {
        Journal* j;
        bool spawned = false;
        void OnTick() override {
            if (spawned) return;
            spawned = true;
            scene().CreateObject("Spawned")->AddComponent<Recorder>(*j, "s");
        }
    };
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    // `j` has no initial value and OnTick reads through it, so it must be set before the first
    // step.
    scene.CreateObject("Spawner")->AddComponent<Spawner>()->j = &j;
    scene.Step(kDt);
    // Create and enable run on the spot, but the newcomer is left out of the rest of this frame,
    // even its late tick.
    EXPECT_EQ((std::vector<std::string>{"s.create", "s.enable"}), j.lines);
    scene.Step(kDt);
    EXPECT_EQ((std::vector<std::string>{"s.create", "s.enable", "s.start", "s.tick", "s.late"}), j.lines);
}

TEST(Lifecycle, ActiveInHierarchyFollowsParents) {
    Scene scene;
    GameObject* root = scene.CreateObject("Root");
    GameObject* mid = scene.CreateObject("Mid", root);
    GameObject* leaf = scene.CreateObject("Leaf", mid);
    root->SetActive(false);
    // activeSelf is the object's own flag and ignores the parents; activeInHierarchy needs the
    // whole chain up to the root to be active.
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->SetActive(false);
    root->SetActive(true);
    // The root is on again, but `mid` was switched off by itself and still blocks the leaf.
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // Moving under an inactive parent deactivates.
    GameObject* off = scene.CreateObject("Off");
    off->SetActive(false);
    leaf->transform().SetParent(off);
    EXPECT_FALSE(leaf->activeInHierarchy());
}

TEST(Lifecycle, FindsComponentsOnParentsAndChildren) {
    struct Marker : Component {};
    struct Other : Component {};
    Scene scene;
    GameObject* root = scene.CreateObject("Root");
    Marker* m = root->AddComponent<Marker>();
    GameObject* child = scene.CreateObject("Child", root);
    GameObject* grandchild = scene.CreateObject("Grandchild", child);
    Other* o = grandchild->AddComponent<Other>();
    EXPECT_EQ(m, grandchild->GetComponentInParent<Marker>());
    EXPECT_EQ(o, root->GetComponentInChildren<Other>());
    EXPECT_EQ(nullptr, child->GetComponent<Other>());
    grandchild->SetActive(false);
    // An inactive object is skipped by the search in children unless `true` is passed to include
    // it.
    EXPECT_EQ(nullptr, root->GetComponentInChildren<Other>());
    EXPECT_EQ(o, root->GetComponentInChildren<Other>(true));
    // The grandchild is still inactive here, so lookup by path does not depend on activity.
    EXPECT_EQ(grandchild, scene.Find("Root/Child/Grandchild"));
    EXPECT_EQ("Root/Child/Grandchild", grandchild->path());
    EXPECT_EQ(m, scene.FindObjectOfType<Marker>());
}
