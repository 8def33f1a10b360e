/*
 * Moves three values between the save document, the sliders, the camera and the audio, with the
 * fields as the working copy. At start-up they flow from the document into the fields and sliders;
 * a slider movement flows back into the fields and volumes; confirming copies the fields into the
 * document.
 */
#include "game/persistence/Settings.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/CameraSensitivityReceiver.h"
#include "game/persistence/Saves.h"
#include "game/persistence/SessionData.h"

namespace game {

namespace {
// Falls back to `otherwise` when the reference resolves to no slider.
float ValueOf(const eng::Ref<eng::Slider>& slider, float otherwise) {
    const eng::Slider* s = slider.get();
    return s ? s->value() : otherwise;
}

void KeepWithin(float& value, const MinMaxFloat& range, const char* path) {
    // A reversed range is left alone because std::clamp is undefined when min is above max. With
    // the default range of 50 to 1000, a sensitivity of 1200 becomes 1000, while 400 returns here
    // unchanged and unlogged.
    if (range.min > range.max || (value >= range.min && value <= range.max)) return;
    const float within = std::clamp(value, range.min, range.max);
    eng::Log::Warning("save: out of range: {} was {}, now {}", path, value, within);
    value = within;
}
}  // namespace

void Settings::OnCreate() {
    eng::Slider* sliders[3] = {sensitivity_slider.get(), volume_slider.get(), musicVolume_slider.get()};
    // Ranges go in before the listeners below are added, so setting them cannot run
    // WriteNewSettings.
    if (sliders[0]) sliders[0]->SetRange(sensitivityRange.min, sensitivityRange.max);
    for (eng::Slider* volume : {sliders[1], sliders[2]}) {
        if (volume) volume->SetRange(volumeRange.min, volumeRange.max);
    }
    for (int i = 0; i < 3; ++i) {
        if (sliders[i])
            sliderListeners_[i] = sliders[i]->onValueChanged.Add([this](float) { WriteNewSettings(); });
    }
    if (eng::Button* save = _saveButton.get()) saveListener_ = save->onClick.Add([this] { SaveSettings(); });
}

void Settings::OnDestroy() {
    eng::Slider* sliders[3] = {sensitivity_slider.get(), volume_slider.get(), musicVolume_slider.get()};
    // The listeners capture `this`, so they must be off the sliders and the button before this
    // object goes. A slider that no longer resolves is skipped.
    for (int i = 0; i < 3; ++i) {
        if (sliders[i]) sliders[i]->onValueChanged.Remove(sliderListeners_[i]);
    }
    if (eng::Button* save = _saveButton.get()) save->onClick.Remove(saveListener_);
}

void Settings::InitializationSettings() {
    if (Saves::Instance) {
        // A reference into the document, so a corrected value replaces the stored one in memory
        // and goes out with the next save.
        save::Settings& stored = Saves::Instance->Save.settings;
        // The sliders' ranges are authored here, so a saved value beyond them is brought back here.
        KeepWithin(stored.sensitivity, sensitivityRange, "settings.sensitivity");
        KeepWithin(stored.volume, volumeRange, "settings.volume");
        KeepWithin(stored.musicVolume, volumeRange, "settings.musicVolume");
        SENSITIVITY = stored.sensitivity;
        VOLUME = stored.volume;
        MUSICVOLUME = stored.musicVolume;
    }
    // Without a document the fields keep their defaults (400, 1 and 0.35), and SetNewSettings
    // still applies them.
    InitializationSliders();
    SetNewSettings();
}

void Settings::InitializationSliders() {
    if (!Saves::Instance) return;
    const save::Settings& stored = Saves::Instance->Save.settings;
    // Set without notifying: a notification from the first slider would run WriteNewSettings,
    // which reads all three, and the two not yet set would overwrite VOLUME and MUSICVOLUME.
    if (eng::Slider* s = sensitivity_slider.get()) s->SetValueWithoutNotify(stored.sensitivity);
    if (eng::Slider* s = volume_slider.get()) s->SetValueWithoutNotify(stored.volume);
    if (eng::Slider* s = musicVolume_slider.get()) s->SetValueWithoutNotify(stored.musicVolume);
}

void Settings::SetNewSettings() {
    if (CameraSensitivityReceiver* look = _playerCharacteristics.get())
        look->SetCameraSensitivity(SENSITIVITY);
    ApplyVolumes();
}

// Runs on every slider change. Sensitivity only reaches its field here; the camera gets it through
// SetNewSettings.
void Settings::WriteNewSettings() {
    // A slider that is not there leaves its value as it is.
    SENSITIVITY = ValueOf(sensitivity_slider, SENSITIVITY);
    VOLUME = ValueOf(volume_slider, VOLUME);
    MUSICVOLUME = ValueOf(musicVolume_slider, MUSICVOLUME);
    ApplyVolumes();
}

void Settings::SaveSettings() {
    WriteNewSettings();
    SetNewSettings();
    if (Saves::Instance) {
        save::Settings& stored = Saves::Instance->Save.settings;
        stored.sensitivity = SENSITIVITY;
        stored.volume = VOLUME;
        stored.musicVolume = MUSICVOLUME;
    }
    SessionData::Save(false);
}

void Settings::ApplyVolumes() {
    eng::AudioListener::volume = VOLUME;
    if (eng::AudioSource* music = _musicSource.get()) music->volume = MUSICVOLUME;
}

}  // namespace game
