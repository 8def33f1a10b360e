#pragma once
// What one drawn frame cost the renderer.
#include <cstddef>

namespace eng {

struct FrameStats {
    size_t drawCalls = 0;
    size_t triangles = 0;
    size_t instances = 0;  // mesh renderers drawn
    size_t culled = 0;     // mesh renderers outside the view, too small or hidden
    size_t hidden = 0;     // of those, crowd members hidden behind nearer ones
};

}  // namespace eng
