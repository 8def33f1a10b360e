/*
 * Checks which virtual camera drives the real camera and where it puts it. The fixture's scene
 * holds a physics world, one Camera and a pivot; Virtual adds a virtual camera that follows that
 * pivot. A scene step carries the live one's position, rotation and field of view to the real
 * camera, so tests change the inputs, call Frame and then read the result.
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
    Rig() {
        // Printing is a global switch, so the destructor turns it back on.
        eng::Log::SetPrinting(false);
        scene.AddSystem(std::make_unique<eng::PhysicsWorld>());
        camera = scene.CreateObject("Main Camera")->AddComponent<eng::Camera>();
        pivot = scene.CreateObject("Pivot");
        pivot->transform().SetPosition({0, 1.5f, 0});
    }
    ~Rig() override { eng::Log::SetPrinting(true); }

    // Adds a virtual camera and its follow component on one new object. The result belongs to the
    // scene and must not be deleted by the caller.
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
    void Frame() { scene.Step(1.0 / 60.0); }

    eng::Scene scene;
    eng::Camera* camera = nullptr;
    eng::GameObject* pivot = nullptr;
};

TEST_F(Rig, TheCameraSitsBehindThePivotAndTurnsWithIt) {
    Virtual("Follow", 10, 5.f, 60.f);
    pivot->transform().SetEulerAngles({30, 90, 0});
    Frame();
    // The camera belongs 5 units back along the pivot's forward direction. Sharing the pivot's
    // rotation, it looks straight at it, which puts the pivot mid-screen below.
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
    // Inactive objects do not compete, so priority 10 wins here although 20 exists.
    close->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(eng::CameraRig::Of(scene).live(), main);
    close->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(eng::CameraRig::Of(scene).live(), close);
    // One frame is enough for the full 30, so the switch is a cut, not a blend.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30.f);
    scene.DestroyImmediate(&close->gameObject());
    // The live camera has just been destroyed, so the rig must choose again from those that
    // remain.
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
    // The wall is 1 thick and centred on z = -3, so its near face is at -2.5. The camera wants z =
    // -5 behind it and stops one radius in front of that face.
    EXPECT_NEAR(camera->transform().position().z, -2.5f + v->follow()->cameraRadius, 1e-3f);
}

TEST_F(Rig, NoiseShakesTheAimOnlyWhileItHasAmplitude) {
    auto* v = Virtual("Follow", 10, 5.f, 60.f);
    eng::CameraNoise& noise = v->GetOrAddNoise();
    EXPECT_EQ(&noise, &v->GetOrAddNoise()) << "added once";
    noise.frequencyGain = 2.f;
    Frame();
    // Amplitude is still at its default here, so frequency alone must not move the aim.
    EXPECT_LT(eng::Angle(camera->transform().rotation(), pivot->transform().rotation()), 1e-3f);
    noise.amplitudeGain = 0.5f;
    float most = 0.f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        // Noise can pass near zero in a single frame, so the largest angle over 60 frames is kept.
        most = std::max(most, eng::Angle(camera->transform().rotation(), pivot->transform().rotation()));
    }
    EXPECT_GT(most, 0.1f);
    EXPECT_LT(most, 0.5f * noise.degreesPerUnit * 2.f);
}

}  // namespace
