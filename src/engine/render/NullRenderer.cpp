/*
 * Builds the draw list for a camera's view of the scene and returns its stats.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Camera.h"
#include "engine/render/RenderWorld.h"

namespace eng {

FrameStats NullRenderer::Render(Scene& scene, const Camera* camera, glm::ivec2 pixels) {
    // The list keeps its earlier contents here.
    if (!camera) return {};
    const float aspect = pixels.y > 0 ? static_cast<float>(pixels.x) / static_cast<float>(pixels.y) : 1.f;
    list_.Build(RenderWorld::Of(scene), ViewParams::FromCamera(*camera, aspect));
    return list_.stats();
}

}  // namespace eng
