#pragma once
// The look of one weather, and the authored records of the cycle.
#include <boost/describe/class.hpp>

#include "engine/ui/Color.h"
#include "game/world/WeatherType.h"

namespace game {

struct WeatherProperties {
    eng::Color fogColor;       // sky "_FogColor"
    eng::Color nightColor;     // sky "_NightColor"
    eng::Color moonColor;      // blended, for a sky that draws a moon
    eng::Color sceneFogColor;  // the distance fog
    eng::Color sceneColor;     // the ambient light
    eng::Color directionalLightColor;
    float fogPower = 1.f;        // sky "_FogPower"
    float dayBlendFactor = 1.f;  // sky "_DayBlendFactor"
    float fogDensity = 0.f;      // the distance fog
    float sceneIntensity = 1.f;  // the ambient light
    float directionalLightIntensity = 1.f;

    friend bool operator==(const WeatherProperties&, const WeatherProperties&) = default;
};
BOOST_DESCRIBE_STRUCT(WeatherProperties, (),
                      (fogColor, nightColor, moonColor, sceneFogColor, sceneColor, directionalLightColor,
                       fogPower, dayBlendFactor, fogDensity, sceneIntensity, directionalLightIntensity))

struct WeatherData {
    // Seconds the weather lasts once it has fully switched in.
    float weatherDuration = 60.f;
    WeatherProperties weatherProperties;
};
BOOST_DESCRIBE_STRUCT(WeatherData, (), (weatherDuration, weatherProperties))

struct WeatherObject {
    WeatherType weatherType = WeatherType::Day;
    WeatherData weatherData;
};
BOOST_DESCRIBE_STRUCT(WeatherObject, (), (weatherType, weatherData))

}  // namespace game
