#pragma once
// The player's settings: look sensitivity, overall volume and music volume (in the save document)
// and the interface scale (a preference beside it). Loaded and applied at start-up, edited with the
// settings page's sliders (applied at once), and kept however the page is closed: a moved slider is
// copied into the document at once and the document is written when the page closes, so the
// close button, Resume, Escape and a save on focus loss all keep what the sliders show.
#include <boost/describe/class.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/CameraSensitivityReceiver.h"
#include "game/core/MinMaxFloat.h"

#include "engine/ui/UiEvent.h"

namespace game {

class Settings : public eng::Component {
public:
    float SENSITIVITY = 150.f;
    float VOLUME = 1.f;
    float MUSICVOLUME = 0.35f;
    float INTERFACESCALE = 1.f;
    static constexpr const char* kInterfaceScaleKey = "interface_scale";

    eng::Ref<eng::Slider> sensitivity_slider;
    eng::Ref<eng::Slider> volume_slider;
    eng::Ref<eng::Slider> musicVolume_slider;
    eng::Ref<eng::Slider> interfaceScale_slider;
    // The settings page: closing it by any way writes what changed.
    eng::Ref<eng::GameObject> _page;
    eng::Ref<CameraSensitivityReceiver> _playerCharacteristics;
    eng::Ref<eng::AudioSource> _musicSource;
    // The control that confirms the page (its close button): it stores the values. Moving a slider
    // applies its value at once without storing it.
    eng::Ref<eng::Button> _saveButton;
    // What the sliders offer; the volumes are fractions of full.
    MinMaxFloat sensitivityRange{30.f, 600.f};
    MinMaxFloat volumeRange{0.f, 1.f};
    MinMaxFloat interfaceScaleRange{0.75f, 1.1f};  // the tallest page still fits the screen

    // The first start-up step: the stored values into the fields and the sliders, then applied.
    void InitializationSettings();
    void InitializationSliders();
    void SetNewSettings();
    // The sliders into the fields; applies the two volumes.
    void WriteNewSettings();
    // Confirm: read, apply, store and write the document.
    void SaveSettings();
    // A slider moved and the document has not been written since.
    bool unsaved() const { return unsaved_; }

    BOOST_DESCRIBE_CLASS(Settings, (eng::Component),
                         (sensitivity_slider, volume_slider, musicVolume_slider, interfaceScale_slider, _page,
                          _playerCharacteristics, _musicSource, _saveButton, sensitivityRange, volumeRange,
                          interfaceScaleRange),
                         (), ())

    void OnCreate() override;
    void OnTick() override;
    void OnDestroy() override;

private:
    void ApplyVolumes();
    void ApplyInterfaceScale();
    void StoreFields();

    eng::ListenerId sliderListeners_[4] = {0, 0, 0, 0};
    bool unsaved_ = false;
    bool scalePending_ = false;
    eng::ListenerId saveListener_ = 0;
};

}  // namespace game
