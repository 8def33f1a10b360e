#pragma once
// Draws a scene as its camera sees it. The GL renderer draws into the current framebuffer; the null
// renderer does all the gathering, culling and grouping without drawing, for headless runs and
// tests. Either way the result says what was drawn.
#include <glm/vec2.hpp>

#include "engine/render/FrameStats.h"

namespace eng {

class Camera;
class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;
    // `pixels`: the size of the target. Without a camera only the sky is drawn.
    virtual FrameStats Render(Scene& scene, const Camera* camera, glm::ivec2 pixels) = 0;
};

}  // namespace eng
