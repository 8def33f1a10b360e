#pragma once
// The renderer without a screen: builds the frame's draw list exactly as the GL renderer does.
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer : public Renderer {
public:
    FrameStats Render(Scene& scene, const Camera* camera, glm::ivec2 pixels) override;
    const DrawList& drawList() const { return list_; }
    DrawList& drawList() { return list_; }

private:
    DrawList list_;
};

}  // namespace eng
