#pragma once
// What one drawn frame cost the renderer.
#include <cstddef>

namespace eng {

struct FrameStats {
    size_t drawCalls = 0;
    size_t triangles = 0;
    size_t instances = 0;  // mesh renderers drawn
    size_t culled = 0;     // mesh renderers outside the view
};

}  // namespace eng
