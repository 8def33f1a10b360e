/*
 * Runs virtual cameras in a real scene and reads the outcome off the main camera. A test arranges
 * the pivot, priorities or colliders, steps the scene with Frame(), and only then checks, because
 * the pose is worked out during the step. The rig shows the live virtual camera with the highest
 * priority; its follow part stands it behind the pivot along the pivot's forward, nearer if a
 * collider on an avoided layer is in the way. The main camera then takes on the resulting
 * position, aim and field of view.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using eng::Vec3;

namespace {

class Rig : public ::testing::Test {
protected:
    // With no rotation the pivot looks along +z from a height of 1.5, so a camera at distance 5
    // starts out at (0, 1.5, -5). Printing is static state, which is why the destructor turns it
    // on again.
    Rig() {
        eng::Log::SetPrinting(false);
        scene.AddSystem(std::make_unique<eng::PhysicsWorld>());
        camera = scene.CreateObject("Main Camera")->AddComponent<eng::Camera>();
        pivot = scene.CreateObject("Pivot");
        pivot->transform().SetPosition({0, 1.5f, 0});
    }
    ~Rig() override { eng::Log::SetPrinting(true); }

    // Makes a virtual camera that follows the shared pivot. It leaves avoidLayers untouched, so a
    // test about obstacles has to set the mask itself. The scene owns the object, and the returned
    // pointer is good only until that object is destroyed.
    eng::VirtualCamera* Virtual(const char* name, int priority, float distance, float fov) {
        eng::GameObject* o = scene.CreateObject(name);
        auto* v = o->AddComponent<eng::VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        auto* f = o->AddComponent<eng::CameraFollow>();
        f->target = pivot;
        f->cameraDistance = distance;
        return v;
    }
    // The step is fixed, so frame counts stand for time: 60 calls are one second of easing or
    // noise.
    void Frame() { scene.Step(1.0 / 60.0); }

    eng::Scene scene;
    eng::Camera* camera = nullptr;
    eng::GameObject* pivot = nullptr;
};

TEST_F(Rig, TheCameraSitsBehindThePivotAndTurnsWithIt) {
    Virtual("Follow", 10, 5.f, 60.f);
    pivot->transform().SetEulerAngles({30, 90, 0});
    Frame();
    // For pitch 30 and yaw 90 the forward is about (0.87, -0.5, 0), which puts the camera near
    // (-4.33, 4, 0): looking down means standing higher.
    const Vec3 expected = Vec3(0, 1.5f, 0) - pivot->transform().forward() * 5.f;
    EXPECT_LT(eng::Distance(camera->transform().position(), expected), 1e-4f);
    EXPECT_LT(eng::Angle(camera->transform().rotation(), pivot->transform().rotation()), 1e-2f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.f);
    // The pivot is in the middle of the picture.
    const Vec3 screen = camera->WorldToScreenPoint(pivot->transform().position());
    EXPECT_NEAR(screen.x, camera->screenSize.x / 2, 0.5f);
    EXPECT_NEAR(screen.y, camera->screenSize.y / 2, 0.5f);
}

TEST_F(Rig, TheHighestPriorityLiveCameraIsShown) {
    auto* main = Virtual("Main", 10, 5.f, 60.f);
    auto* close = Virtual("Close", 20, 1.f, 30.f);
    // Close outranks Main by 20 to 10, but an inactive object does not compete, so Main is shown
    // until Close is switched on.
    close->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(eng::CameraRig::Of(scene).live(), main);
    close->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(eng::CameraRig::Of(scene).live(), close);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30.f);
    // The object is gone at once and close dangles from here on. The rig must have let go of it by
    // the next frame and fall back to Main.
    scene.DestroyImmediate(&close->gameObject());
    Frame();
    EXPECT_EQ(eng::CameraRig::Of(scene).live(), main);
}

TEST_F(Rig, AWallBehindTheCharacterPullsTheCameraIn) {
    auto* v = Virtual("Follow", 10, 5.f, 60.f);
    v->follow()->avoidLayers = eng::LayerMask::Layer(3);
    eng::GameObject* wall = scene.CreateObject("Wall");
    wall->SetLayer(3);
    wall->transform().SetPosition({0, 1.5f, -3});
    wall->AddComponent<eng::BoxCollider>()->size = {10, 10, 1};
    Frame();
    // The wall is 1 thick and centred at z = -3, so its near face is at -2.5. The camera's centre
    // stops one radius in front of that.
    EXPECT_NEAR(camera->transform().position().z, -2.5f + v->follow()->cameraRadius, 1e-3f);
}

// The camera's sphere against a collider: how far its centre is outside it (negative: inside).
float Clearance(const Vec3& at, const eng::BoxCollider& box) {
    // Takes the box as unrotated, unscaled and centred on its object, as the boxes in these tests
    // are. d is how far the point lies beyond the box on each axis: for half size (2, 0.5, 1), a
    // point 3 along x gives (1, 0, 0) and a clearance of 1. The -1 is a marker and not a depth,
    // and a point exactly on a face gets it too.
    const Vec3 half = box.size * 0.5f, c = box.transform().position();
    const Vec3 d = glm::max(glm::abs(at - c) - half, Vec3(0.f));
    if (d == Vec3(0.f)) return -1.f;
    return glm::length(d);
}

TEST_F(Rig, ASphereSweepStandsTheCameraInFrontOfWhatHidesThePlayerAndEasesBackOut) {
    auto* v = Virtual("Follow", 10, 6.f, 60.f);
    eng::CameraFollow* follow = v->follow();
    follow->avoidLayers = eng::LayerMask::Layer(3);
    follow->cameraRadius = 0.4f;
    pivot->transform().SetEulerAngles({20, 0, 0});  // looking down a little: the camera is up behind
    Frame();
    EXPECT_FLOAT_EQ(follow->standingDistance(), 6.f);

    // An awning above and behind the player.
    eng::GameObject* awning = scene.CreateObject("Awning");
    awning->SetLayer(3);
    const Vec3 wanted = Vec3(0, 1.5f, 0) - pivot->transform().forward() * 6.f;
    const Vec3 edge = Vec3(0, 1.5f, 0) - pivot->transform().forward() * 3.f;
    // Half the box's height is 0.5, so its underside hangs 0.3 above the point 3 units back. That
    // is less than the 0.4 radius: the sphere touches the front edge at about 2.8, where the bare
    // centre line would run on to about 3.9.
    awning->transform().SetPosition(edge + Vec3(0, 0.3f + 0.5f, -1.f));
    auto* box = awning->AddComponent<eng::BoxCollider>();
    box->size = {4.f, 1.f, 2.f};
    Frame();
    const float in = follow->standingDistance();
    EXPECT_LT(in, 4.f) << "it comes in at once";
    EXPECT_GT(in, 1.f);
    EXPECT_GE(Clearance(camera->transform().position(), *box), 0.4f - 1e-3f) << "never inside";
    // The player is still in the middle of the picture and the camera looks at it, not away.
    const Vec3 screen = camera->WorldToScreenPoint(pivot->transform().position());
    EXPECT_NEAR(screen.x, camera->screenSize.x / 2, 0.5f);
    EXPECT_NEAR(screen.y, camera->screenSize.y / 2, 0.5f);

    // The way clears: the camera goes back out smoothly, never jumping, until it is where wanted.
    awning->SetActive(false);
    // A jump straight back would add about 3 units in one frame. Each frame may only grow the
    // distance, and by less than 0.5.
    float last = in;
    for (int i = 0; i < 20; ++i) {
        Frame();
        const float now = follow->standingDistance();
        EXPECT_GE(now, last);
        EXPECT_LT(now - last, 0.5f) << "eased, frame " << i;
        last = now;
    }
    // Two more seconds let the easing settle to within a hundredth of the full distance.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(follow->standingDistance(), 6.f, 1e-2f);
    EXPECT_LT(eng::Distance(camera->transform().position(), wanted), 2e-2f);

    // Something that is no obstacle (a trigger, another layer) does not pull it in.
    awning->SetActive(true);
    box->isTrigger = true;
    // isTrigger is a plain field, so Refresh is called after each change to it.
    box->Refresh();
    Frame();
    EXPECT_NEAR(follow->standingDistance(), 6.f, 1e-2f);
    // Made solid again before the layer changes, so that the layer alone is what excuses the
    // awning in the next frame.
    box->isTrigger = false;
    box->Refresh();
    awning->SetLayer(4);
    Frame();
    EXPECT_NEAR(follow->standingDistance(), 6.f, 1e-2f);
}

TEST_F(Rig, AgainstSomethingRightBesideTheHeadTheCameraStaysOutsideIt) {
    auto* v = Virtual("Follow", 10, 6.f, 60.f);
    eng::CameraFollow* follow = v->follow();
    follow->avoidLayers = eng::LayerMask::Layer(3);
    follow->cameraRadius = 0.4f;
    // A ladder just behind and beside the head: the full sphere already touches it at the start.
    eng::GameObject* ladder = scene.CreateObject("Ladder");
    ladder->SetLayer(3);
    // The ladder's near face is at x = 0.45 - 0.15 = 0.3, and it reaches from z = -3.3 to 0.3. A
    // sphere of 0.4 at the pivot thus overlaps it by 0.1 from the start, while the line straight
    // back at x = 0 never enters it.
    ladder->transform().SetPosition({0.45f, 1.5f, -1.5f});
    auto* box = ladder->AddComponent<eng::BoxCollider>();
    box->size = {0.3f, 4.f, 3.6f};
    Frame();
    EXPECT_GT(follow->standingDistance(), 5.9f) << "the way straight back is clear of it";
    EXPECT_GE(Clearance(camera->transform().position(), *box), 0.f);
    // Straight into it: the camera stops at its face, not inside.
    pivot->transform().SetEulerAngles({0, -90, 0});
    Frame();
    // Turned by -90, the pivot has its back towards +x and the ladder's face only 0.3 away.
    EXPECT_LT(follow->standingDistance(), 0.5f);
    EXPECT_GE(Clearance(camera->transform().position(), *box), 0.f);
}

TEST_F(Rig, APivotTippedOverStillGivesAnUprightPicture) {
    Virtual("Follow", 10, 5.f, 60.f);
    for (const Vec3 euler : {Vec3(170, 30, 0), Vec3(0, 30, 180), Vec3(-120, 0, 0)}) {
        pivot->transform().SetEulerAngles(euler);
        Frame();
        const Vec3 up = camera->transform().rotation() * eng::kUp;
        // An up vector with y above 0.99 is within about 8 degrees of vertical.
        EXPECT_GT(up.y, 0.99f) << euler.x << " " << euler.z;
    }
    // Within the look limits the pivot's own aim is kept as it is.
    pivot->transform().SetEulerAngles({70, 10, 0});
    Frame();
    EXPECT_LT(eng::Angle(camera->transform().rotation(), pivot->transform().rotation()), 1e-2f);
}

TEST_F(Rig, NoiseShakesTheAimOnlyWhileItHasAmplitude) {
    auto* v = Virtual("Follow", 10, 5.f, 60.f);
    eng::CameraNoise& noise = v->GetOrAddNoise();
    EXPECT_EQ(&noise, &v->GetOrAddNoise()) << "added once";
    noise.frequencyGain = 2.f;
    Frame();
    // Only the frequency has been set so far, so the aim must still match the pivot.
    EXPECT_LT(eng::Angle(camera->transform().rotation(), pivot->transform().rotation()), 1e-3f);
    noise.amplitudeGain = 0.5f;
    // Keeps the largest deviation over one second, since noise can pass close to zero in a single
    // frame.
    float most = 0.f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        most = std::max(most, eng::Angle(camera->transform().rotation(), pivot->transform().rotation()));
    }
    EXPECT_GT(most, 0.1f);
    // The bound scales with the amplitude: twice what 0.5 units are worth in degrees.
    EXPECT_LT(most, 0.5f * noise.degreesPerUnit * 2.f);
}

}  // namespace
