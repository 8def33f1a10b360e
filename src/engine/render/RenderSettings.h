#pragma once
// The scene's light and air: ambient light (from the sky above, bounced from the ground below),
// distance fog, and the sky's material, whose named values "_FogColor", "_NightColor",
// "_FogPower" and "_DayBlendFactor" the sky shader reads (set them on the material:
// RenderWorld::Of(scene).materials().Find(skyMaterial.name())->SetColor("_FogColor", c)). The first
// enabled RenderSettings of the scene is used; without one the defaults below apply.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialRef.h"

namespace eng {

class RenderSettings : public Component {
public:
    Vec4 ambientSkyColor{0.62f, 0.68f, 0.78f, 1.f};
    Vec4 ambientGroundColor{0.42f, 0.36f, 0.26f, 1.f};
    float ambientIntensity = 1.f;
    Vec4 fogColor{0.78f, 0.85f, 0.9f, 1.f};
    // Exponential-squared fog: visibility falls as exp(-(density * distance)^2).
    float fogDensity = 0.012f;
    MaterialRef skyMaterial{"Materials/Sky"};

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(RenderSettings, (Component),
                         (ambientSkyColor, ambientGroundColor, ambientIntensity, fogColor, fogDensity,
                          skyMaterial),
                         (), ())
};

}  // namespace eng
