/*
 * Carries the settings between their stored form, the public fields, the sliders and the systems
 * they affect. InitializationSettings comes first: it brings stored values into range, fills the
 * fields, sets the sliders and applies the result. A slider move then reads the sliders back into
 * the fields, applies volumes and interface scale, and copies the save document's three values
 * into it. SaveSettings, run by the button or by OnTick once the page is hidden, also passes on
 * the look sensitivity, keeps the interface scale as a preference and asks for the document to be
 * written.
 */
#include "game/ui/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CameraSensitivityReceiver.h"
#include "game/core/Preferences.h"
#include "game/core/Session.h"
#include "game/persistence/Saves.h"
#include "game/persistence/SessionData.h"

namespace game {

namespace {
float ValueOf(const eng::Ref<eng::Slider>& slider, float otherwise) {
    const eng::Slider* s = slider.get();
    return s ? s->value() : otherwise;
}

float StoredInterfaceScale(const Preferences& preferences, float otherwise) {
    const auto text = preferences.Get(Settings::kInterfaceScaleKey);
    if (!text) return otherwise;
    float value = otherwise;
    // On failure `value` keeps the fallback, so "0.9" gives 0.9 and "abc" gives `otherwise`. The
    // isfinite test is needed because from_chars also accepts "inf" and "nan".
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc{} && std::isfinite(value) ? value : otherwise;
}

void KeepWithin(float& value, const MinMaxFloat& range, const char* path) {
    // An inverted range leaves the value alone, since std::clamp is undefined when min exceeds
    // max. With a range of 30 to 600, a stored 900 becomes 600 and is logged.
    if (range.min > range.max || (value >= range.min && value <= range.max)) return;
    const float within = std::clamp(value, range.min, range.max);
    eng::Log::Warning("save: out of range: {} was {}, now {}", path, value, within);
    value = within;
}
}  // namespace

void Settings::OnCreate() {
    eng::Slider* sliders[4] = {sensitivity_slider.get(), volume_slider.get(), musicVolume_slider.get(),
                               interfaceScale_slider.get()};
    // Ranges are set before the listeners are added, so a value adjusted to fit its range cannot
    // reach WriteNewSettings and mark the settings unsaved.
    if (sliders[0]) sliders[0]->SetRange(sensitivityRange.min, sensitivityRange.max);
    for (eng::Slider* volume : {sliders[1], sliders[2]}) {
        if (volume) volume->SetRange(volumeRange.min, volumeRange.max);
    }
    if (sliders[3]) sliders[3]->SetRange(interfaceScaleRange.min, interfaceScaleRange.max);
    for (int i = 0; i < 4; ++i) {
        // The sliders share one handler that rereads them all, so it need not know which one
        // moved.
        if (sliders[i])
            sliderListeners_[i] = sliders[i]->onValueChanged.Add([this](float) { WriteNewSettings(); });
    }
    if (eng::Button* save = _saveButton.get()) saveListener_ = save->onClick.Add([this] { SaveSettings(); });
}

void Settings::OnDestroy() {
    // The listeners capture `this`, so they are removed before the component goes. Ids are matched
    // by position, so this array must keep the order used in OnCreate.
    eng::Slider* sliders[4] = {sensitivity_slider.get(), volume_slider.get(), musicVolume_slider.get(),
                               interfaceScale_slider.get()};
    for (int i = 0; i < 4; ++i) {
        if (sliders[i]) sliders[i]->onValueChanged.Remove(sliderListeners_[i]);
    }
    if (eng::Button* save = _saveButton.get()) save->onClick.Remove(saveListener_);
}

void Settings::OnTick() {
    // Polled rather than hooked: the page closes through its close button, Resume, Escape or any
    // close-all, and each must keep the new values.
    if (scalePending_) ApplyInterfaceScale();
    const eng::GameObject* page = _page.get();
    // A page that is not set counts as closed, so a change is then written on the next tick.
    if (unsaved_ && !(page && page->activeInHierarchy())) SaveSettings();
}

void Settings::InitializationSettings() {
    if (Saves* saves = Session::Of(*this).Get<Saves>()) {
        // Taken by reference, so KeepWithin corrects the document itself and the fields below
        // receive the corrected values.
        save::Settings& stored = saves->Save.settings;
        // The sliders' ranges are authored here, so a saved value beyond them is brought back here.
        KeepWithin(stored.sensitivity, sensitivityRange, "settings.sensitivity");
        KeepWithin(stored.volume, volumeRange, "settings.volume");
        KeepWithin(stored.musicVolume, volumeRange, "settings.musicVolume");
        SENSITIVITY = stored.sensitivity;
        VOLUME = stored.volume;
        MUSICVOLUME = stored.musicVolume;
    }
    // Without a usable preference the field keeps its current value, still clamped; with the
    // default range a stored 1.5 becomes 1.1.
    INTERFACESCALE = std::clamp(StoredInterfaceScale(Session::Of(*this).preferences, INTERFACESCALE),
                                interfaceScaleRange.min, interfaceScaleRange.max);
    InitializationSliders();
    SetNewSettings();
}

void Settings::InitializationSliders() {
    const Saves* saves = Session::Of(*this).Get<Saves>();
    if (!saves) return;
    const save::Settings& stored = saves->Save.settings;
    // Set without notifying: a notification would run WriteNewSettings, which reads every slider,
    // and those not yet set would overwrite the loaded values.
    if (eng::Slider* s = sensitivity_slider.get()) s->SetValueWithoutNotify(stored.sensitivity);
    if (eng::Slider* s = volume_slider.get()) s->SetValueWithoutNotify(stored.volume);
    if (eng::Slider* s = musicVolume_slider.get()) s->SetValueWithoutNotify(stored.musicVolume);
    if (eng::Slider* s = interfaceScale_slider.get()) s->SetValueWithoutNotify(INTERFACESCALE);
}

void Settings::SetNewSettings() {
    if (CameraSensitivityReceiver* look = _playerCharacteristics.get())
        look->SetCameraSensitivity(SENSITIVITY);
    ApplyVolumes();
    ApplyInterfaceScale();
}

void Settings::WriteNewSettings() {
    // A slider that is not there leaves its value as it is.
    SENSITIVITY = ValueOf(sensitivity_slider, SENSITIVITY);
    VOLUME = ValueOf(volume_slider, VOLUME);
    MUSICVOLUME = ValueOf(musicVolume_slider, MUSICVOLUME);
    INTERFACESCALE = ValueOf(interfaceScale_slider, INTERFACESCALE);
    ApplyVolumes();
    ApplyInterfaceScale();
    // Into the document at once, so any later write (focus loss, quit) keeps what the player sees.
    StoreFields();
    unsaved_ = true;
}

void Settings::SaveSettings() {
    WriteNewSettings();
    // Needed for the look sensitivity, which WriteNewSettings reads but does not apply.
    SetNewSettings();
    Session::Of(*this).preferences.Set(kInterfaceScaleKey, std::to_string(INTERFACESCALE));
    if (auto* data = Session::Of(*this).Get<SessionData>()) data->Save();
    // Cleared last, because WriteNewSettings above sets the flag again.
    unsaved_ = false;
}

void Settings::StoreFields() {
    Saves* saves = Session::Of(*this).Get<Saves>();
    if (!saves) return;
    save::Settings& stored = saves->Save.settings;
    stored.sensitivity = SENSITIVITY;
    stored.volume = VOLUME;
    stored.musicVolume = MUSICVOLUME;
}

void Settings::ApplyInterfaceScale() {
    eng::UiSystem& ui = eng::UiSystem::Of(scene());
    // Rescaling under a dragging finger would move the slider away from it: wait for the release.
    const eng::Slider* slider = interfaceScale_slider.get();
    // Only a press on the scale slider itself holds the change back. The flag makes OnTick try
    // again until the slider is released, and INTERFACESCALE already holds the newest value by
    // then.
    scalePending_ = slider && ui.pressedWidget() == slider;
    if (!scalePending_) ui.SetUiScale(INTERFACESCALE);
}

void Settings::ApplyVolumes() {
    // The listener's volume is static and so shared, while the music volume is set on its one
    // source.
    eng::AudioListener::volume = VOLUME;
    if (eng::AudioSource* music = _musicSource.get()) music->volume = MUSICVOLUME;
}

}  // namespace game
