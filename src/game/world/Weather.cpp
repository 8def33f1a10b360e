/*
 * Drives the weather as a loop of two phases. In the steady phase a timer routine waits out the
 * duration and calls SwitchDay, which picks the next entry and hands it to SetWeather. In the
 * switching phase OnTick blends from a snapshot of the shown values to the target until
 * CompleteSwitch makes the target current, starts its effect and restarts the timer.
 * `weatherSwitching` tells the phases apart, and `realtimeWeatherProperties` holds what
 * UpdateSkyProperties sends to the sky, fog and sun.
 */
#include "game/world/Weather.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderWorld.h"
#include "game/core/FieldWeather.h"
#include "game/core/Session.h"

namespace game {

const char* WeatherTypeName(WeatherType type) {
    switch (type) {
        case WeatherType::Day:
            return "Day";
        case WeatherType::Night:
            return "Night";
        case WeatherType::Rain:
            return "Rain";
        case WeatherType::BloodNight:
            return "BloodNight";
    }
    // Reached only by a value outside the enumerators; WeatherTypeFromName never yields such a
    // value.
    return "";
}

std::optional<WeatherType> WeatherTypeFromName(std::string_view name) {
    // Searches by comparing with WeatherTypeName, so the two directions cannot disagree. The match
    // is case-sensitive, and a new type must be added to this list to be found.
    for (auto t : {WeatherType::Day, WeatherType::Night, WeatherType::Rain, WeatherType::BloodNight}) {
        if (name == WeatherTypeName(t)) return t;
    }
    return std::nullopt;
}

namespace {

float Lerp(float a, float b, float w) {
    return a + (b - a) * w;
}

eng::Color Lerp(const eng::Color& a, const eng::Color& b, float w) {
    return {Lerp(a.r, b.r, w), Lerp(a.g, b.g, w), Lerp(a.b, b.b, w), Lerp(a.a, b.a, w)};
}

}  // namespace

void Weather::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void Weather::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

void Weather::OnStart() {
    weatherSwitching = false;
    _rainAudioSource = GetComponent<eng::AudioSource>();
    if (eng::AudioSource* source = _rainAudioSource.get()) {
        // Silence is the starting point because a fade begins at the source's current volume. The
        // source must also be found before Action below, which starts a fade.
        source->volume = 0.f;
        source->loop = true;
    }
    // The first weather is applied without a blend, in the same order as in CompleteSwitch.
    Action(currentWeather.weatherType);
    CopyWeatherProperties(currentWeather.weatherData.weatherProperties, realtimeWeatherProperties);
    UpdateSkyProperties();
    StartDurationTimer(currentWeather.weatherData.weatherDuration);
}

void Weather::OnTick() {
    if (weatherSwitching) WeatherSwitch();
}

void Weather::StartDurationTimer(float time) {
    // Stops the earlier timer so that only one can call SwitchDay. The end time is stored
    // separately because TimeLeft needs it.
    if (durationTimer_) StopRoutine(durationTimer_);
    durationEndsAt_ = eng::Time::timeAsDouble() + time;
    durationTimer_ = StartRoutine(WeatherDurationTimer(time));
}

eng::Routine Weather::WeatherDurationTimer(float time) {
    co_await eng::GameSeconds{time};
    // Cleared before moving on, since this routine is about to end and its handle should not be
    // stopped later.
    durationTimer_ = {};
    SwitchDay();
}

void Weather::SwitchDay() {
    // With no list the timer is not restarted, so the current weather simply stays.
    if (weathers.empty()) {
        eng::Log::Error("the weather has no list of weathers to switch to");
        return;
    }
    weatherIndex += 1;
    // Wraps to the start: with four weathers, index 3 becomes 4 and then 0. The lower bound covers
    // a negative index, which the cast below would turn into a huge one.
    if (weatherIndex < 0 || weatherIndex >= static_cast<int32_t>(weathers.size())) weatherIndex = 0;
    SetWeather(weathers[static_cast<size_t>(weatherIndex)]);
}

void Weather::SetWeather(const WeatherObject& weather) {
    // The blend starts from the values on screen, not from currentWeather, so a change made during
    // a running blend causes no jump.
    staticWeatherProperties = realtimeWeatherProperties;
    targetWeather = weather;
    weatherSwitching = true;
    currentSwitchTime = 0.f;
}

float Weather::BlendWeight(float t) {
    if (t < 0.f) return 0.f;
    // Half a sine wave, shifted to run from 0 to 1: t = 0.25 gives about 0.146, 0.5 gives 0.5 and
    // 1 gives 1. Without the cap on t the curve would fall again past 1; the final clamp absorbs
    // rounding.
    const float w = 0.5f + 0.5f * std::sin(std::numbers::pi_v<float> * (std::min(t, 1.f) - 0.5f));
    return std::clamp(w, 0.f, 1.f);
}

WeatherProperties Weather::Blend(const WeatherProperties& from, const WeatherProperties& to, float w) {
    // Fields are blended one by one, so a field added to WeatherProperties must be added here too,
    // or it keeps its default during the blend and jumps to the target at the end.
    WeatherProperties out;
    out.fogColor = Lerp(from.fogColor, to.fogColor, w);
    out.nightColor = Lerp(from.nightColor, to.nightColor, w);
    out.moonColor = Lerp(from.moonColor, to.moonColor, w);
    out.sceneFogColor = Lerp(from.sceneFogColor, to.sceneFogColor, w);
    out.sceneColor = Lerp(from.sceneColor, to.sceneColor, w);
    out.directionalLightColor = Lerp(from.directionalLightColor, to.directionalLightColor, w);
    out.fogPower = Lerp(from.fogPower, to.fogPower, w);
    out.dayBlendFactor = Lerp(from.dayBlendFactor, to.dayBlendFactor, w);
    out.fogDensity = Lerp(from.fogDensity, to.fogDensity, w);
    out.sceneIntensity = Lerp(from.sceneIntensity, to.sceneIntensity, w);
    out.directionalLightIntensity = Lerp(from.directionalLightIntensity, to.directionalLightIntensity, w);
    return out;
}

void Weather::WeatherSwitch() {
    currentSwitchTime += eng::Time::deltaTime();
    // A zero switch time is a cut: the blend is complete at once.
    const float t = weatherSwitchDuration > 0.f ? currentSwitchTime / weatherSwitchDuration : 1.f;
    // With a 10 second switch, 2.5 seconds in gives t = 0.25, so about 15 percent of the target is
    // mixed into the snapshot.
    realtimeWeatherProperties =
        Blend(staticWeatherProperties, targetWeather.weatherData.weatherProperties, BlendWeight(t));
    UpdateSkyProperties();
    if (currentSwitchTime >= weatherSwitchDuration) CompleteSwitch();
}

void Weather::CompleteSwitch() {
    // Must precede Action, which reads the duration of currentWeather for the rain effect.
    currentWeather = targetWeather;
    weatherSwitching = false;
    Action(currentWeather.weatherType);
    CopyWeatherProperties(currentWeather.weatherData.weatherProperties, realtimeWeatherProperties);
    UpdateSkyProperties();
    // The duration counts from the end of the blend, so a 60 second weather after a 10 second
    // switch takes 70 seconds of the cycle.
    StartDurationTimer(currentWeather.weatherData.weatherDuration);
}

void Weather::ForceNextSwitch() {
    // From a steady weather one call starts the blend and a second call finishes it.
    if (weatherSwitching) {
        currentSwitchTime = weatherSwitchDuration;
        CompleteSwitch();
        return;
    }
    // The timer is stopped first; left running, it could fire during the blend and skip to yet
    // another weather.
    if (durationTimer_) StopRoutine(durationTimer_);
    durationTimer_ = {};
    SwitchDay();
}

float Weather::TimeLeft() const {
    // During a blend `durationEndsAt_` still belongs to the previous weather, so the remainder
    // comes from the switch time: 4 seconds into a 10 second switch leaves 6.
    if (weatherSwitching) return std::max(0.f, weatherSwitchDuration - currentSwitchTime);
    return static_cast<float>(std::max(0.0, durationEndsAt_ - eng::Time::timeAsDouble()));
}

void Weather::Action(WeatherType type) {
    // Ends the previous weather's rain object and stock bonus before the new effect is set, so
    // effects do not pile up. Sound is not reset there, which is why each case below starts its
    // own fade.
    NullActions();
    FieldWeather* field = Session::Of(*this).Get<FieldWeather>();
    switch (type) {
        case WeatherType::Rain:
            if (field) field->AddFastGrowthToAll(currentWeather.weatherData.weatherDuration);
            if (eng::GameObject* rain = _rain.get()) rain->SetActive(true);
            FadeAudio(true);
            break;
        case WeatherType::BloodNight:
            if (field) field->SetStockMultiply(kBloodNightStockMultiply);
            FadeAudio(false);
            break;
        case WeatherType::Day:
        case WeatherType::Night:
            FadeAudio(false);
            break;
    }
}

void Weather::NullActions() {
    if (eng::GameObject* rain = _rain.get()) rain->SetActive(false);
    if (auto* field = Session::Of(*this).Get<FieldWeather>()) field->SetStockMultiply(0);
}

void Weather::FadeAudio(bool fadeIn) {
    if (_audioFadeCoroutine) StopRoutine(_audioFadeCoroutine);
    _audioFadeCoroutine = {};
    fadeRunning_ = false;
    // StartRoutine runs the body up to its first wait before returning, so `fadeRunning_` already
    // shows whether the fade is still going. Storing the handle regardless would bring back one
    // that the finished routine had just cleared.
    const eng::RoutineHandle handle = StartRoutine(FadeAudioCoroutine(fadeIn));
    // A fade with nothing to do has already ended; keep no handle to it.
    if (fadeRunning_) _audioFadeCoroutine = handle;
}

eng::Routine Weather::FadeAudioCoroutine(bool fadeIn) {
    eng::AudioSource* source = _rainAudioSource.get();
    if (!source) co_return;
    fadeRunning_ = true;
    // An interrupted fade continues from the volume it reached: a fade-out from 0.4 over 2 seconds
    // is at 0.3 after half a second.
    const float start = source->volume;
    const float target = fadeIn ? 1.f : 0.f;
    float elapsed = 0.f;
    if (fadeIn && !source->isPlaying()) source->Play();
    if (!(_audioFadeDuration > 0.f)) source->volume = target;  // no fade time: the volume jumps
    while (elapsed < _audioFadeDuration) {
        elapsed += eng::Time::deltaTime();
        source->volume = start + std::clamp(elapsed / _audioFadeDuration, 0.f, 1.f) * (target - start);
        co_await eng::NextFrame{};
        // The source may disappear during the wait, so it is fetched again before each further
        // use.
        source = _rainAudioSource.get();
        if (!source) break;
    }
    // Playback stops only after the volume has come down, so the sound is not cut off.
    if (source && !fadeIn && source->isPlaying()) source->Stop();
    fadeRunning_ = false;
    _audioFadeCoroutine = {};
}

void Weather::CopyWeatherProperties(const WeatherProperties& source, WeatherProperties& destination) {
    destination = source;
}

void Weather::UpdateSkyProperties() {
    const WeatherProperties& p = realtimeWeatherProperties;
    if (!skyShader.empty()) {
        // The material is looked up by name on each update. Sky, render settings and sun are
        // handled independently, so a missing one does not hold back the others.
        if (eng::Material* sky = eng::RenderWorld::Of(scene()).materials().Find(skyShader.name())) {
            sky->SetColor("_FogColor", p.fogColor.ToVec4());
            sky->SetColor("_NightColor", p.nightColor.ToVec4());
            sky->SetFloat("_FogPower", p.fogPower);
            sky->SetFloat("_DayBlendFactor", p.dayBlendFactor);
        }
    }
    if (eng::RenderSettings* settings = _renderSettings.get()) {
        settings->fogColor = p.sceneFogColor.ToVec4();
        settings->fogDensity = p.fogDensity;
        settings->ambientSkyColor = p.sceneColor.ToVec4();
        settings->ambientIntensity = p.sceneIntensity;
    }
    if (eng::Light* sun = _directionalLight.get()) {
        sun->color = p.directionalLightColor.ToVec4();
        sun->intensity = p.directionalLightIntensity;
    }
}

}  // namespace game
