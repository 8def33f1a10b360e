#pragma once
// The endless weather cycle through the authored list: each weather lasts its duration, then the
// sky, fog and sun blend to the next one over weatherSwitchDuration; when the blend completes the
// new weather's effect starts (rain: fast growth for every plant present, the rain object and its
// looping sound faded in; blood night: the harvest sells with a bonus). Everything runs on game
// time, so it stands still while the game is paused. The shown values go to the sky material
// ("_FogColor", "_NightColor", "_FogPower", "_DayBlendFactor"), the scene's fog, the sun's colour and,
// so that nights look like nights, the sun's intensity and the ambient light (sceneColor and
// sceneIntensity); moonColor is blended for a sky that draws a moon.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialRef.h"
#include "engine/render/RenderSettings.h"
#include "game/world/WeatherProperties.h"

namespace game {

class Weather : public eng::Component {
public:
    static constexpr int32_t kBloodNightStockMultiply = 2;

    WeatherObject currentWeather;
    WeatherObject targetWeather;
    WeatherProperties realtimeWeatherProperties;
    WeatherProperties staticWeatherProperties;
    eng::Ref<eng::Light> _directionalLight;
    eng::MaterialRef skyShader;
    // The scene's fog and ambient light.
    eng::Ref<eng::RenderSettings> _renderSettings;
    std::vector<WeatherObject> weathers;
    eng::Ref<eng::GameObject> _rain;
    float weatherSwitchDuration = 10.f;
    float currentSwitchTime = 0.f;
    bool weatherSwitching = false;
    int32_t weatherIndex = 0;
    eng::Ref<eng::AudioSource> _rainAudioSource;
    float _audioFadeDuration = 2.f;
    eng::RoutineHandle _audioFadeCoroutine;

    void SetWeather(const WeatherObject& weather);
    void SwitchDay();
    void WeatherSwitch();
    eng::Routine WeatherDurationTimer(float time);
    void Action(WeatherType type);
    void NullActions();
    void FadeAudio(bool fadeIn);
    eng::Routine FadeAudioCoroutine(bool fadeIn);
    static void CopyWeatherProperties(const WeatherProperties& source, WeatherProperties& destination);
    void UpdateSkyProperties();

    // The blend's weight at t (time into the blend over its length): flat at both ends, 0 before, 1 after.
    static float BlendWeight(float t);
    static WeatherProperties Blend(const WeatherProperties& from, const WeatherProperties& to, float weight);

    // The console's "weather next": a steady weather starts its switch now; a running blend completes now.
    void ForceNextSwitch();
    // Seconds until the next change: the end of the duration when steady, of the blend when switching.
    float TimeLeft() const;

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(Weather, (eng::Component),
                         (currentWeather, weathers, _directionalLight, skyShader, _renderSettings, _rain,
                          weatherSwitchDuration, _audioFadeDuration),
                         (), ())

private:
    void StartDurationTimer(float time);
    void CompleteSwitch();

    eng::RoutineHandle durationTimer_;
    double durationEndsAt_ = 0.0;
    bool fadeRunning_ = false;
};

}  // namespace game
