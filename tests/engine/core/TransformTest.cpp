/*
 * Checks rotations, the tree of transforms and the camera's projection against values worked out
 * by hand or with glm. The tree tests set local or world values on objects of a Scene and read
 * them back through their parents, also after moves and re-parenting, because a world placement is
 * kept between reads and must follow the changes above it. Watchers attached to a transform are
 * told when its world placement changes. The numbers rest on x to the right, y up, z forward and
 * angles in degrees.
 */
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"

using namespace eng;

namespace {
void ExpectNear(Vec3 expected, Vec3 actual, float eps = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}
}  // namespace

TEST(Rotation, YawTurnsForwardTowardRightAndPitchLooksDown) {
    ExpectNear({1, 0, 0}, Euler(0, 90, 0) * kForward);
    // Positive pitch tips forward down: 30 degrees gives y = -sin 30 = -0.5.
    const Vec3 down = Euler(30, 0, 0) * kForward;
    EXPECT_LT(down.y, 0.f);
    EXPECT_NEAR(0.5f, -down.y, 1e-5f);
    // Roll first, yaw last: a pitched-and-yawed pivot keeps its right vector level.
    const Quat pivot = Euler(40, 70, 0);
    EXPECT_NEAR(0.f, (pivot * kRight).y, 1e-5f);
}

// Angles come back from 0 up to but not including 360, so -10 reads as 350 and 370 as 10. The
// pitches stay away from straight up and down, where yaw and roll cannot be told apart.
TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{-10, 0, 0}, {350, 0, 0}}, {{0, 370, 0}, {0, 10, 0}},
        {{20, 30, 40}, {20, 30, 40}}, {{0, -90, 0}, {0, 270, 0}}, {{350, 180, 5}, {350, 180, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vec3 e = EulerAngles(Euler(c.in));
        ExpectNear(c.out, e, 1e-2f);
        for (int i = 0; i < 3; ++i) {
            // The comparison above would accept -0.005 for 0; this range check does not.
            EXPECT_GE(e[i], 0.f);
            EXPECT_LT(e[i], 360.f);
        }
    }
}

TEST(Rotation, LookFromToAndSlerp) {
    ExpectNear(glm::normalize(Vec3(1, 0, 1)), LookRotation({2, 0, 2}) * kForward);
    // Looking straight down is the edge case: the direction is parallel to up, so up cannot settle
    // the sideways axis.
    ExpectNear(kUp, LookRotation({0, -1, 0}) * kForward * -1.f);
    ExpectNear({0, 1, 0}, FromToRotation({1, 0, 0}, {0, 3, 0}) * Vec3(1, 0, 0));
    const Quat half = Slerp(Identity(), Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(45.f, EulerAngles(half).y, 1e-3f);
    EXPECT_NEAR(90.f, Angle(Identity(), Euler(0, 90, 0)), 1e-3f);
}

TEST(TransformTree, WorldAndLocalValuesAcrossParents) {
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Euler(0, 90, 0));
    parent->transform().SetLocalScale(2.f);
    GameObject* child = scene.CreateObject("Child", parent);
    child->transform().SetLocalPosition({0, 0, 1});
    // Local (0, 0, 1) is doubled by the parent's scale, turned by its yaw to (2, 0, 0) and moved
    // by 10.
    ExpectNear({12, 0, 0}, child->transform().position());
    ExpectNear({2, 2, 2}, child->transform().lossyScale());
    child->transform().SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) minus the parent's position is (0, 4, 0), which the yaw leaves
    // alone and the scale halves.
    ExpectNear({0, 2, 0}, child->transform().localPosition());
    ExpectNear({10, 4, 0}, child->transform().position());
}

// The whole world matrix, not only its position column: the kept placement drops the last row,
// which must come back exactly as 0 0 0 1.
TEST(TransformTree, WorldMatrixIsTheProductOfTheLocalPlacements) {
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    parent->transform().SetLocalPosition({3, -1, 2});
    parent->transform().SetLocalRotation(Euler(10, 40, -25));
    parent->transform().SetLocalScale(Vec3{2.f, 0.5f, 1.5f});
    GameObject* child = scene.CreateObject("Child", parent);
    child->transform().SetLocalPosition({0.25f, 4, -3});
    child->transform().SetLocalRotation(Euler(-60, 5, 80));
    child->transform().SetLocalScale(0.75f);

    // Rebuilds a placement with glm alone, to compare against: scale first, then rotation, then
    // translation.
    auto local = [](const Transform& t) {
        return glm::translate(Mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(Mat4(1.f), t.localScale());
    };
    // The parent stands on the left. Its uneven scale over a rotated child gives a shear, which a
    // position, a rotation and a scale cannot express, so the full product is needed.
    const Mat4 expected = local(parent->transform()) * local(child->transform());
    const Mat4 world = child->transform().localToWorldMatrix();
    // glm indexes by column, then row; rows 0 to 2 may carry rounding, the last row is compared
    // exactly.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(expected[column][row], world[column][row], 1e-4f) << column << "," << row;
        EXPECT_EQ(column == 3 ? 1.f : 0.f, world[column][3]) << "last row, column " << column;
    }
    ExpectNear(Vec3(expected * Vec4(1, 2, 3, 1)), child->transform().TransformPoint({1, 2, 3}));
    ExpectNear(Vec3(expected[3]), child->transform().position());
}

TEST(TransformTree, ReparentKeepsWorldOrLocalPlacement) {
    Scene scene;
    GameObject* a = scene.CreateObject("A");
    a->transform().SetPosition({5, 0, 0});
    GameObject* b = scene.CreateObject("B");
    b->transform().SetPosition({1, 2, 3});
    // With true the world place is kept, so the local one becomes (1, 2, 3) - (5, 0, 0) = (-4, 2,
    // 3).
    b->transform().SetParent(a, true);
    ExpectNear({1, 2, 3}, b->transform().position());
    ExpectNear({-4, 2, 3}, b->transform().localPosition());
    // With false the local values are kept, and without a parent they are the world values.
    b->transform().SetParent(static_cast<GameObject*>(nullptr), false);
    ExpectNear({-4, 2, 3}, b->transform().position());
    // A parent cannot become its own descendant's child.
    b->transform().SetParent(a, false);
    a->transform().SetParent(b);
    EXPECT_EQ(nullptr, a->parent());
}

// The world placement is kept between reads; every way it can change must be seen, down the tree.
TEST(TransformTree, KeptWorldPlacementFollowsEveryChangeAbove) {
    Scene scene;
    GameObject* root = scene.CreateObject("Root");
    GameObject* mid = scene.CreateObject("Mid", root);
    GameObject* leaf = scene.CreateObject("Leaf", mid);
    leaf->transform().SetLocalPosition({0, 0, 1});
    // Each call reads the matrix and so gives the kept placement a chance to be filled before the
    // next change; a change that went unnoticed would show the old value here.
    auto leafAt = [&] { return Vec3(leaf->transform().localToWorldMatrix()[3]); };
    ExpectNear({0, 0, 1}, leafAt());

    root->transform().SetPosition({10, 0, 0});
    ExpectNear({10, 0, 1}, leafAt());
    mid->transform().SetLocalRotation(Euler(0, 90, 0));
    // The quarter turn of Mid sends the leaf's (0, 0, 1) to (1, 0, 0).
    ExpectNear({11, 0, 0}, leafAt());
    root->transform().SetLocalScale(2.f);
    ExpectNear({12, 0, 0}, leafAt());
    ExpectNear(leaf->transform().position(), leafAt());

    GameObject* other = scene.CreateObject("Other");
    other->transform().SetPosition({0, 5, 0});
    mid->transform().SetParent(other, false);  // keeps its local values under the new parent
    // The turn of Mid stays while Root's scale and place are gone: (0, 5, 0) + (1, 0, 0).
    ExpectNear({1, 5, 0}, leafAt());
    other->transform().SetPosition({0, 7, 0});
    ExpectNear({1, 7, 0}, leafAt());
}

namespace {
struct CountingWatcher : TransformWatcher {
    int heard = 0;
    void OnTransformChanged() override { ++heard; }
};
}  // namespace

TEST(TransformWatchers, HearEveryChangeOfTheirWorldPlacementAndNothingElse) {
    // A root with a child and a grandchild, a sibling root, each watched by one watcher (the
    // grandchild by two); every case says who hears the change.
    struct Case {
        const char* what;
        // A plain function pointer, so the cases cannot capture and get their objects as
        // arguments.
        void (*change)(GameObject& root, GameObject& child, GameObject& other);
        int root, child, grandchild, other;
    };
    const Case cases[] = {
        {"own local position",
         [](GameObject&, GameObject& c, GameObject&) {
             c.transform().SetLocalPosition({1, 0, 0});
         },
         0, 1, 1, 0},
        {"own world position",
         [](GameObject&, GameObject& c, GameObject&) {
             c.transform().SetPosition({1, 0, 0});
         },
         0, 1, 1, 0},
        {"own rotation",
         [](GameObject&, GameObject& c, GameObject&) {
             c.transform().SetEulerAngles({0, 30, 0});
         },
         0, 1, 1, 0},
        {"own scale", [](GameObject&, GameObject& c, GameObject&) { c.transform().SetLocalScale(2.f); }, 0, 1,
         1, 0},
        {"parent moved",
         [](GameObject& r, GameObject&, GameObject&) {
             r.transform().Translate({0, 1, 0});
         },
         1, 1, 1, 0},
        {"re-parented", [](GameObject&, GameObject& c, GameObject& o) { c.transform().SetParent(&o, false); },
         0, 1, 1, 0},
        {"sibling moved",
         [](GameObject&, GameObject&, GameObject& o) {
             o.transform().SetPosition({0, 0, 3});
         },
         0, 0, 0, 1},
        {"only read",
         [](GameObject& r, GameObject& c, GameObject&) {
             (void)r.transform().position(), (void)c.transform().lossyScale();
         },
         0, 0, 0, 0},
    };
    // A new scene per case, so no placement carries over.
    for (const Case& k : cases) {
        Scene scene;
        GameObject* root = scene.CreateObject("Root");
        GameObject* child = scene.CreateObject("Child", root);
        GameObject* grandchild = scene.CreateObject("Grandchild", child);
        GameObject* other = scene.CreateObject("Other");
        CountingWatcher wr, wc, wg1, wg2, wo;
        root->transform().AddWatcher(wr);
        child->transform().AddWatcher(wc);
        grandchild->transform().AddWatcher(wg1);
        grandchild->transform().AddWatcher(wg2);
        other->transform().AddWatcher(wo);
        k.change(*root, *child, *other);
        EXPECT_EQ(wr.heard, k.root) << k.what;
        EXPECT_EQ(wc.heard, k.child) << k.what;
        EXPECT_EQ(wg1.heard, k.grandchild) << k.what;
        EXPECT_EQ(wg2.heard, k.grandchild) << k.what;
        EXPECT_EQ(wo.heard, k.other) << k.what;
        for (auto* w : {&wr, &wc, &wg1, &wg2, &wo}) w->heard = 0;

        // A removed watcher hears nothing more; the one beside it still does.
        grandchild->transform().RemoveWatcher(wg1);
        root->transform().SetLocalPosition({7, 7, 7});
        EXPECT_EQ(wg1.heard, 0) << k.what;
        // After re-parenting, the grandchild hangs under Other, so moving Root no longer reaches
        // it. The std::string makes this a comparison of text, not of pointers.
        EXPECT_EQ(wg2.heard, k.what == std::string("re-parented") ? 0 : 1) << k.what;
        // The watchers are locals added by reference, so they are taken off while they and the
        // scene still exist.
        grandchild->transform().RemoveWatcher(wg2);
        root->transform().RemoveWatcher(wr);
        child->transform().RemoveWatcher(wc);
        other->transform().RemoveWatcher(wo);
    }
}

TEST(CameraProjection, WorldToScreenAndBack) {
    Scene scene;
    Camera* cam = scene.CreateObject("Camera")->AddComponent<Camera>();
    cam->screenSize = {800, 600};
    cam->transform().SetPosition({0, 0, -10});
    // The origin lies 10 ahead on the view axis: it lands in the middle of 800 x 600, with z as
    // the depth from the camera.
    const Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(400.f, centre.x, 1e-3f);
    EXPECT_NEAR(300.f, centre.y, 1e-3f);
    EXPECT_NEAR(10.f, centre.z, 1e-4f);
    const Vec3 right = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(right.x, 400.f);
    EXPECT_GT(right.y, 300.f);
    const Ray ray = cam->ScreenPointToRay({right.x, right.y});
    // Stretches the ray until it has gone 10 along z, from the camera at -10 to the plane z = 0
    // where the point was.
    const Vec3 onPlane = ray.GetPoint(10.f / ray.direction.z);
    ExpectNear({1, 1, 0}, onPlane, 1e-3f);
    // z = -20 is behind the camera, which shows as a negative depth.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0.f);
}
