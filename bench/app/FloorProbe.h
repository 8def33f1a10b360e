#pragma once
// What this machine's GL can draw at best, measured in the same window as the game: a clear, one
// instanced draw of a small matte mesh (lit per vertex, the fragment stage only passing the colour
// on) spread over the screen in a grid, and the swap. Asked for a number of triangles, it draws that
// many in as many instances as it takes, covering about as much of the screen as a farm does.
#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "engine/render/GlProgram.h"

namespace bench {

class FloorProbe {
public:
    ~FloorProbe();
    bool Build(std::string& error);
    // Clears and draws about `triangles` triangles into the bound framebuffer of `width` x `height`.
    void Draw(size_t triangles, int width, int height);
    size_t trianglesPerInstance() const { return indexCount_ / 3; }

private:
    eng::GlProgram program_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace bench
