/*
 * Tests derive from the fixture here and run a small scene by hand: SetUp makes the scene with
 * physics and scripted input, Build adds the camera, the prompt and the chooser, and Usable adds
 * things to choose. Nothing is chosen until Frames or Seconds steps the scene. The usable objects
 * and the chooser's search mask share one layer, which is what lets the chooser find them. The
 * scene owns all the objects, so the plain pointers are null before Build and no longer valid once
 * the scene is reset or replaced.
 */
#pragma once
// A scene for the interaction chooser: the collision world, the input applied each frame, a manager
// object (moved around as the player would carry it) with its prompt, and helpers to place usable
// objects and to press keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/Session.h"
#include "game/core/UTF.h"
#include "game/interaction/FollowWorld.h"
#include "game/interaction/Interaction.h"
#include "game/interaction/InteractionManager.h"

namespace test {

// Counts what the chooser does to it; with `goesOnUse` it is used up, as a harvested plant is.
class CountingInteraction : public game::Interaction {
public:
    int actions = 0;
    int exits = 0;
    // When set, the first use switches the object off and destroys it.
    bool goesOnUse = false;
    // Where each use is written down (name, game time), so it outlives an object that goes.
    std::vector<std::pair<std::string, float>>* usedLog = nullptr;
    // The use is written to the log while the object still exists, and the object is switched off
    // before its destruction is requested, so it can't be used again in the meantime.
    void Action() override {
        ++actions;
        if (usedLog) usedLog->emplace_back(gameObject().name(), eng::Time::time());
        if (goesOnUse) {
            canInteraction = false;
            scene().Destroy(&gameObject());
        }
    }
    void Exit() override { ++exits; }
};

inline constexpr int kUsableLayer = 6;

// SetUp and TearDown may also be called from inside a test to start over with an empty scene, as
// tests with many cases do.
class ChooserFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Input state is static and shared by all tests, so it is cleared both before and after
        // each one.
        eng::Input::Reset();
        scene = std::make_unique<eng::Scene>();
        game::Session::Of(*scene).desktop = true;
        scene->AddSystem(std::make_unique<eng::PhysicsWorld>());
        auto* inputs = scene->AddSystem(std::make_unique<eng::InputSystem>());
        // The input system gets the address of a member of this fixture, so the scene must not
        // outlive it.
        inputs->AddSource(&input);
    }

    void TearDown() override {
        // The scene goes first and explicitly. Members are destroyed in reverse order of
        // declaration, so left to itself the input would go before the scene that reads it.
        scene.reset();
        eng::Input::Reset();
    }

    // The manager at `at`, with its prompt (hidden until something is chosen).
    void Build(eng::Vec3 at = eng::Vec3{0.f}) {
        scene->Load([&] {
            scene->CreateObject("Texts")->AddComponent<game::UTF>();
            eng::GameObject* eye = scene->CreateObject("Camera");
            // The camera stands behind and above the origin and looks along +z, which makes +z the
            // direction counted as ahead unless a test sets another facing.
            eye->transform().SetPosition({0.f, 10.f, -10.f});
            eye->transform().LookAt({0.f, 0.f, 0.f});
            camera = eye->AddComponent<eng::Camera>();
            eng::GameObject* promptObject = scene->CreateObject("Prompt");
            prompt = promptObject->AddComponent<game::FollowWorld>();
            promptFader = promptObject->AddComponent<eng::FaderGroup>();
            promptFader->SetAlpha(0.f);
            title = scene->CreateObject("Title", promptObject)->AddComponent<eng::Label>();
            fill = scene->CreateObject("Fill", promptObject)->AddComponent<eng::Image>();
            // Hidden and fully transparent to begin with, so whatever shows it later is the
            // chooser's doing.
            promptObject->SetActive(false);

            eng::GameObject* carrier = scene->CreateObject("Carrier");
            carrier->transform().SetPosition(at);
            chooser = carrier->AddComponent<game::InteractionManager>();
            chooser->followInteraction = prompt;
            chooser->_title = title;
            chooser->_fillImage = fill;
            chooser->interactionLayer = eng::LayerMask::FromLayers({kUsableLayer});
        });
    }

    CountingInteraction* Usable(const std::string& name, eng::Vec3 at, std::string text = "Use",
                                eng::Vec3 offset = eng::Vec3{0.f, 1.f, 0.f}) {
        CountingInteraction* usable = nullptr;
        scene->Load([&] {
            eng::GameObject* object = scene->CreateObject(name);
            object->SetLayer(kUsableLayer);
            object->transform().SetPosition(at);
            object->AddComponent<eng::SphereCollider>()->radius = 0.3f;
            usable = object->AddComponent<CountingInteraction>();
            // The same text in all three entries makes the prompt read alike whichever of them is
            // picked.
            usable->title = {text, text, text};
            usable->offset = offset;
        });
        return usable;
    }

    void MoveTo(eng::Vec3 at) { chooser->transform().SetPosition(at); }
    // The scripted input moves on after the scene's step, so a key set before the call is seen by
    // that step.
    void Frames(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i) {
            scene->Step(dt);
            input.AfterFrame(dt);
        }
    }
    // Adding a half rounds to the nearest whole frame. Without it, a quotient such as 3.9999 for
    // 0.2 s would be cut to 3 frames instead of 4.
    void Seconds(double s, double dt = 0.05) { Frames(static_cast<int>(s / dt + 0.5), dt); }
    std::string Current() const {
        const game::Interaction* current = chooser->currentInteraction.get();
        return current ? current->gameObject().name() : "";
    }

    std::unique_ptr<eng::Scene> scene;
    eng::ScriptedInputSource input;
    eng::Camera* camera = nullptr;
    game::InteractionManager* chooser = nullptr;
    game::FollowWorld* prompt = nullptr;
    eng::FaderGroup* promptFader = nullptr;
    eng::Label* title = nullptr;
    eng::Image* fill = nullptr;
};

}  // namespace test
