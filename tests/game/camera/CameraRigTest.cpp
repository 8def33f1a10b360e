#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "game/actors/ActorsFixture.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraState.h"
#include "game/camera/FOVController.h"

using eng::Key;

namespace {

class Rig : public test::ActorsFixture {
protected:
    void SetUp() override {
        ActorsFixture::SetUp();
        BuildWorld();
        zoom = follow->gameObject().AddComponent<game::CameraController>();
        zoom->_inputsManager = inputs;
        fov = follow->gameObject().AddComponent<game::FOVController>();
        shake = follow->gameObject().AddComponent<game::CameraShake>();
        Step();
    }
    float Distance() const { return follow->follow()->cameraDistance; }

    game::CameraController* zoom = nullptr;
    game::FOVController* fov = nullptr;
    game::CameraShake* shake = nullptr;
};

TEST_F(Rig, TheCameraFollowsThePlayersPivotAtItsDistance) {
    root->transform().SetPosition({5, 0.92f, 5});
    Step();
    const eng::Vec3 expected = pivot->transform().position() - pivot->transform().forward() * 6.f;
    EXPECT_LT(glm::length(camera->transform().position() - expected), 1e-3f);
}

TEST_F(Rig, TheWheelZoomsOnlyWhileLookingAroundUnlessZoomIsAllowed) {
    keys.Scroll(5);
    Step(2);
    EXPECT_FLOAT_EQ(Distance(), 6.f) << "desktop, button up, zoom not allowed";
    keys.KeyDown(Key::Mouse1);
    Step();
    keys.Scroll(1);  // 0.1 units: target 6 - 0.5, of which 50 / 60 is covered in the frame
    Step();
    EXPECT_NEAR(Distance(), 6.f - 0.5f * 50.f / 60.f, 1e-4f);
    keys.KeyUp(Key::Mouse1);
    Step();
    zoom->setCanZoom_value(true);
    const float before = Distance();
    keys.Scroll(-1);
    Step();
    EXPECT_NEAR(Distance(), before + 0.5f * 50.f / 60.f, 1e-4f);
    Step(10);
    EXPECT_NEAR(Distance(), before + 0.5f * 50.f / 60.f, 1e-4f) << "it moves only while there is input";
}

TEST_F(Rig, ZoomStopsAtItsBounds) {
    zoom->setCanZoom_value(true);
    struct Case {
        float notches;
        float bound;
    };
    for (const Case c : {Case{40.f, 2.f}, Case{-80.f, 10.f}, Case{4.f, 2.f}}) {
        for (int i = 0; i < 10; ++i) {
            keys.Scroll(c.notches);
            Step();
        }
        EXPECT_NEAR(Distance(), c.bound, 1e-3f) << c.notches;
    }
}

TEST_F(Rig, TouchZoomReadsTheOnScreenControl) {
    game::Session::Of(*scene).desktop = false;
    zoom->setCanZoom_value(true);
    eng::Input::SetScreenAxis("ScrollWheel", 0.2f);
    Step();
    EXPECT_NEAR(Distance(), 6.f - 1.f * 50.f / 60.f, 1e-4f);
}

TEST_F(Rig, FieldOfViewWidensAndComesBackSnappingWithinATenthOfADegree) {
    EXPECT_FLOAT_EQ(follow->fieldOfView, 60.f);
    fov->ZoomOut();
    StepSeconds(0.5);
    EXPECT_GT(follow->fieldOfView, 62.f);
    EXPECT_LT(follow->fieldOfView, 65.f);
    StepSeconds(5.0);
    EXPECT_FLOAT_EQ(follow->fieldOfView, 65.f) << "snapped";
    fov->ZoomIn();
    StepSeconds(5.0);
    EXPECT_FLOAT_EQ(follow->fieldOfView, 60.f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.f) << "the drawn camera takes it";
    fov->SetCustomFOV(50.f, 80.f, 4.f);
    Step();
    EXPECT_FLOAT_EQ(follow->fieldOfView, 60.f) << "a new setting does not change the target being approached";
}

TEST_F(Rig, AShakeFadesOutOverItsDurationAndThenTheNoiseStops) {
    eng::CameraNoise* noise = follow->noise();
    ASSERT_NE(noise, nullptr) << "the shake adds a noise stage";
    shake->Shake();
    Step();
    EXPECT_NEAR(noise->amplitudeGain, 0.5f * (0.5f - float(test::kDt)) / 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 2.f);
    StepSeconds(0.25);
    EXPECT_NEAR(noise->amplitudeGain, 0.25f - 0.5f * float(test::kDt) / 0.5f, 0.02f);
    StepSeconds(0.3);
    EXPECT_EQ(noise->amplitudeGain, 0.f);
    EXPECT_LT(eng::Angle(camera->transform().rotation(), pivot->transform().rotation()), 1e-3f)
        << "still again";
    shake->Shake(1.f, 2.f, 5.f);
    Step();
    EXPECT_NEAR(noise->amplitudeGain, 2.f * (1.f - float(test::kDt)), 1e-4f) << "restarts at full amplitude";
}

TEST_F(Rig, CloseUpCamerasTakeOverAndGiveBack) {
    auto Cam = [&](const char* name) {
        eng::GameObject* o = scene->CreateObject(name);
        auto* v = o->AddComponent<eng::VirtualCamera>();
        v->priority = 20;
        o->SetActive(false);
        return o;
    };
    eng::GameObject* cloth = Cam("Cloth");
    eng::GameObject* face = Cam("Face");
    auto* states = scene->CreateObject("States")->AddComponent<game::CameraState>();
    states->_mainCamera = &follow->gameObject();
    states->_clothCamera = cloth;
    states->_faceCamera = face;
    struct Case {
        int state;
        bool main, cloth, face;
    };
    const Case cases[] = {
        {0, false, true, false}, {2, false, true, false}, {1, false, false, true}, {-1, false, false, true}};
    for (const Case& c : cases) {
        states->ChangeState(c.state);
        EXPECT_EQ(follow->gameObject().activeSelf(), c.main) << c.state;
        EXPECT_EQ(cloth->activeSelf(), c.cloth) << c.state;
        EXPECT_EQ(face->activeSelf(), c.face) << c.state;
    }
    Step();
    EXPECT_EQ(eng::CameraRig::Of(*scene).live(), face->GetComponent<eng::VirtualCamera>());
    states->ClearState();
    Step();
    EXPECT_EQ(eng::CameraRig::Of(*scene).live(), follow);
}

}  // namespace
