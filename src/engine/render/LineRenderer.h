#pragma once
// A line through points in the world, drawn as a flat band turned to the camera, with a pattern of
// arrows in its material's colour that moves along it as `textureOffset` changes (falling values
// move it from the first point toward the last).
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialRef.h"

namespace eng {

class LineRenderer : public Component {
public:
    std::vector<Vec3> points;
    float width = 0.35f;
    MaterialRef material;
    // In repeats of the pattern; the pattern is `patternLength` metres long.
    float textureOffset = 0.f;
    float patternLength = 1.f;

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(LineRenderer, (Component), (points, width, material, textureOffset, patternLength),
                         (), ())
};

}  // namespace eng
