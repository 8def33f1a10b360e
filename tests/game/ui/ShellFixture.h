/*
 * Gives the interface tests a small world that makes no real sound and moves only when stepped.
 * The constructor adds the systems first and then the objects that use them; tests hang their own
 * objects under the canvas with Object, pass time with Run and count sounds with Plays.
 */
#pragma once
// A scene with the null audio device, input, an interface canvas ("HUD") and the sound manager, for
// the interface shell's tests.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/UISound.h"

namespace game::test {

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        auto backend = std::make_unique<eng::NullAudioBackend>();
        // The pointer is taken before the backend is moved into the audio system, which owns it
        // from then on; it stays usable as long as the scene keeps that system.
        null = backend.get();
        scene.AddSystem(std::make_unique<eng::AudioSystem>(std::move(backend)));
        scene.AddSystem(std::make_unique<eng::InputSystem>());
        eng::UiSystem::Of(scene);
        hud = scene.CreateObject("HUD");
        hud->AddComponent<eng::Canvas>();
        eng::GameObject* soundObject = scene.CreateObject("UISound");
        sound = soundObject->AddComponent<UISound>();
        sound->_audioSource = soundObject->AddComponent<eng::AudioSource>();
        sound->_errorSound = {eng::test::ToneClip("error", 0.1)};
        sound->_popSound = eng::test::ToneClip("pop", 0.1);
    }

    eng::GameObject* Object(const std::string& name, eng::GameObject* parent = nullptr, bool active = true) {
        eng::GameObject* o = scene.CreateObject(name, parent ? parent : hud);
        o->SetActive(active);
        return o;
    }

    // The small slack absorbs rounding: ten steps of 0.1 add up to just under 1, and without it
    // Run(1.0) would take an eleventh. A time that is no multiple of dt is rounded up, so 0.25
    // takes three steps of 0.1.
    void Run(double seconds, double dt = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += dt) scene.Step(dt);
    }

    size_t Plays(const std::string& clip) const { return null->Plays(clip).size(); }

    eng::Scene scene;
    eng::NullAudioBackend* null = nullptr;
    eng::GameObject* hud = nullptr;
    UISound* sound = nullptr;
};

}  // namespace game::test
