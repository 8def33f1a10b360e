/*
 * Lets audio tests run without a device and read back what would have been heard. A test builds
 * its clips with Clip, triggers sounds, steps the scene and then looks at the Play events the
 * backend recorded. The scene owns the audio system and through it the backend, while the fixture
 * keeps a plain pointer for reading.
 */
#pragma once
// A scene with the null audio device, and the sound manager on it with its two sources.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/audio/UISound.h"

namespace game::test {

class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        // Limits what is printed, not what is recorded: tests still find Info lines in the log.
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        auto backend = std::make_unique<eng::NullAudioBackend>();
        // Must be taken before the move below, which leaves the unique_ptr empty.
        null = backend.get();
        scene.AddSystem(std::make_unique<eng::AudioSystem>(std::move(backend)));
    }

    static eng::AudioClipPtr Clip(const std::string& name) { return eng::test::ToneClip(name, 0.1); }

    // The sound manager with one clip (or list of one clip) per field, named after the field.
    UISound* MakeUISound() {
        eng::GameObject* object = scene.CreateObject("UISound");
        auto* main = object->AddComponent<eng::AudioSource>();
        // Harvest sounds get a source of their own, so their climbing pitch does not carry over to
        // the other sounds.
        eng::GameObject* pickUpObject = scene.CreateObject("PickUp", object);
        auto* pickUp = pickUpObject->AddComponent<eng::AudioSource>();
        auto* sound = object->AddComponent<UISound>();
        sound->_audioSource = main;
        sound->_audioSource_PickUp = pickUp;
        sound->_clickSonud = Clip("click");
        sound->_clickShortSound = Clip("clickShort");
        sound->_closeSound = Clip("close");
        sound->_sucsessfulSonud = Clip("sucsessful");
        sound->_popSound = Clip("pop");
        // A list of one clip gives the random choice a single outcome, so most tests need not
        // queue an index.
        sound->_errorSound = {Clip("error")};
        sound->_buySound = {Clip("buy")};
        sound->_getMoneySound = Clip("getMoney");
        sound->_growthSound = {Clip("growth")};
        sound->_harvestSound = {Clip("harvest")};
        sound->_shovelDigSound = {Clip("shovelDig")};
        sound->_textWriteSound = {Clip("textWrite")};
        sound->_dingSound = Clip("ding");
        sound->_rewardSound = Clip("reward");
        return sound;
    }

    void Run(double seconds, double dt = 0.1) {
        // Ten additions of 0.1 give slightly less than 1. Without the small margin, Run(1.0) would
        // take an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += dt) scene.Step(dt);
    }

    // Pitches of the Play events of one clip, in order.
    std::vector<float> Pitches(const std::string& clip) const {
        std::vector<float> out;
        for (const auto& e : null->Plays(clip)) out.push_back(e.params.pitch);
        return out;
    }

    eng::Scene scene;
    eng::NullAudioBackend* null = nullptr;
};

}  // namespace game::test
