#pragma once
// The player's three settings: look sensitivity, overall volume and music volume. Loaded from the
// save document and applied at start-up, edited with the settings page's sliders (applied at once),
// and stored only when the player confirms.
#include <boost/describe/class.hpp>

#include "engine/assets/ContentCodecs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/CameraSensitivityReceiver.h"
#include "game/core/MinMaxFloat.h"

#include "engine/ui/UiEvent.h"

namespace game {

class Settings : public eng::Component {
public:
    float SENSITIVITY = 400.f;
    float VOLUME = 1.f;
    float MUSICVOLUME = 0.35f;

    eng::Ref<eng::Slider> sensitivity_slider;
    eng::Ref<eng::Slider> volume_slider;
    eng::Ref<eng::Slider> musicVolume_slider;
    eng::Ref<CameraSensitivityReceiver> _playerCharacteristics;
    eng::Ref<eng::AudioSource> _musicSource;
    // The control that confirms the page (its close button): it stores the values. Moving a slider
    // applies its value at once without storing it.
    eng::Ref<eng::Button> _saveButton;
    // What the sliders offer; the volumes are fractions of full.
    MinMaxFloat sensitivityRange{50.f, 1000.f};
    MinMaxFloat volumeRange{0.f, 1.f};

    // The first start-up step: the stored values into the fields and the sliders, then applied.
    void InitializationSettings();
    void InitializationSliders();
    void SetNewSettings();
    // The sliders into the fields; applies the two volumes.
    void WriteNewSettings();
    // Confirm: read, apply, store and write the document.
    void SaveSettings();

    BOOST_DESCRIBE_CLASS(Settings, (eng::Component),
                         (sensitivity_slider, volume_slider, musicVolume_slider, _playerCharacteristics,
                          _musicSource, _saveButton, sensitivityRange, volumeRange),
                         (), ())

    void OnCreate() override;
    void OnDestroy() override;

private:
    void ApplyVolumes();

    eng::ListenerId sliderListeners_[3] = {0, 0, 0};
    eng::ListenerId saveListener_ = 0;
};

}  // namespace game
