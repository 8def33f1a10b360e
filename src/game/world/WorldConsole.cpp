/*
 * Adds the `weather next` command and a "weather" entry in the live state, which reports the
 * running weather as JSON text. Both callbacks hold the scene by reference, so it must outlive
 * their registration. Each looks the Weather up through the session on every call instead of
 * keeping a pointer, and answers for itself when there is none.
 */
#include "game/world/WorldConsole.h"

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "game/core/FieldWeather.h"
#include "game/core/Session.h"
#include "game/world/Weather.h"

namespace game {

namespace {

nlohmann::ordered_json ColorJson(const eng::Color& c) {
    return c.ToHex();
}

nlohmann::ordered_json SkyJson(const WeatherProperties& p) {
    return {{"fogColor", ColorJson(p.fogColor)},
            {"nightColor", ColorJson(p.nightColor)},
            {"moonColor", ColorJson(p.moonColor)},
            {"sceneFogColor", ColorJson(p.sceneFogColor)},
            {"sceneColor", ColorJson(p.sceneColor)},
            {"directionalLightColor", ColorJson(p.directionalLightColor)},
            {"fogPower", p.fogPower},
            {"dayBlendFactor", p.dayBlendFactor},
            {"fogDensity", p.fogDensity},
            {"sceneIntensity", p.sceneIntensity},
            {"directionalLightIntensity", p.directionalLightIntensity}};
}

// Content may give a number outside the named kinds, and the codec keeps it. When the name lookup
// yields an empty text, the number is shown instead, so 7 reads "7". The lookup must not return
// null, since its first character is read.
std::string TypeText(WeatherType type) {
    const char* name = WeatherTypeName(type);
    return *name ? name : std::to_string(static_cast<int32_t>(type));
}

}  // namespace

void RegisterWorldConsole(eng::Console& console, eng::Scene& scene) {
    console.Register("weather", "weather next", [&scene](const eng::CommandArgs& args) {
        if (args.size() != 1 || args[0] != "next") return eng::CommandResult::BadUsage();
        Weather* weather = Session::Of(scene).Get<Weather>();
        if (!weather) return eng::CommandResult::Error("there is no weather in this scene");
        weather->ForceNextSwitch();
        return eng::CommandResult::Ok();
    });
    console.RegisterState("live", "weather", [&scene] {
        const Weather* w = Session::Of(scene).Get<Weather>();
        // JSON's own null, so the state stays parseable in a scene without weather.
        if (!w) return std::string("null");
        nlohmann::ordered_json out;
        out["current"] = TypeText(w->currentWeather.weatherType);
        // The target is reported only during a switch and is null otherwise.
        out["target"] = w->weatherSwitching ? nlohmann::ordered_json(TypeText(w->targetWeather.weatherType))
                                            : nlohmann::ordered_json(nullptr);
        out["switching"] = w->weatherSwitching;
        out["timeLeft"] = w->TimeLeft();
        out["index"] = w->weatherIndex;
        out["sky"] = SkyJson(w->realtimeWeatherProperties);
        const FieldWeather* field = Session::Of(*w).Get<FieldWeather>();
        // Without a FieldWeather the multiplier reads 0, as the volume below does without a rain
        // source.
        out["stockMultiply"] = field ? field->StockMultiply() : 0;
        const eng::AudioSource* rain = w->_rainAudioSource.get();
        out["rainVolume"] = rain ? rain->volume : 0.f;
        return out.dump();
    });
}

}  // namespace game
