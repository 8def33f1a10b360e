#pragma once
// Draws a frame's ImGui lists with GL, as calls the driver can queue: desktop Mesa runs GL on a
// thread of its own and makes the caller wait for everything queued (the whole world, late in a
// frame) before any state query, and before any upload its queue cannot hold. So it asks GL
// nothing: it sets every state it draws with, keeps its uniform locations from the start, uploads
// a frame's vertices before the world is queued (Prepare), and after the world only what changed:
// the few indices of each pass and, at most, the vertices of a counter.
//
// After a Paint that drew anything the state is this, whatever it was before (the world sets its own at each
// frame; UiLayer's composite sets its own too): blending, scissor, depth test, stencil test and face culling
// off; the blend set to (source alpha, one minus source alpha) for colour and (one, one minus source alpha)
// for coverage, adding; no program, vertex array, array buffer or sampler bound; texture unit 0 active with
// no 2D texture; the viewport the whole framebuffer of the lists.
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <vector>

#include "engine/uidraw/UiDrawPlan.h"
#include "engine/uidraw/UiGlProgram.h"

namespace eng {

class UiGlPainter {
public:
    UiGlPainter() = default;
    ~UiGlPainter();
    UiGlPainter(const UiGlPainter&) = delete;
    UiGlPainter& operator=(const UiGlPainter&) = delete;

    // Builds the program and buffers with the current context. False, with a log line, when the
    // program does not build.
    bool Init();
    // Uploads `atlas`'s pixels as the font texture (replacing the last one) and gives the atlas its
    // name.
    void SetFonts(ImFontAtlas& atlas);
    // Uploads the vertices of `data` ahead of drawing it: best before the world is queued, so the
    // uploads that follow it are the few indices of each pass, which GL's queue takes at once.
    void Prepare(const ImDrawData& data);
    // Draws `data` into the bound framebuffer, each command cut to its clip rectangle. `prepared`:
    // the caller knows the vertices of `data` to be those of the last Prepare (another pass over
    // the same lists), which then need no comparing.
    void Paint(const ImDrawData& data, bool prepared = false);

private:
    void SetState(const ImDrawData& data);
    // Brings the bound array buffer up to the plan's vertices: nothing when it holds them, the
    // vertices that changed when they are few.
    void UploadVertices();
    // Points the vertex attributes at the `first` vertex of the uploaded ones.
    void PointAt(size_t first);

    UiGlProgram program_;
    GLint projection_ = -1;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, fonts_ = 0;
    UiDrawPlan plan_;
    // What the vertex buffer holds: the passes of a frame (and frames that change nothing) draw
    // the same vertices, and a large upload is what makes GL's queue wait for the world.
    std::vector<ImDrawVert> uploaded_;
    size_t capacity_ = 0;  // vertices the buffer's storage holds
    bool uploadedAny_ = false;
    // Changes up to this many pieces of this size go into the buffer as they are; larger ones
    // renew its storage.
    static constexpr size_t kPiece = 4096, kPieces = 4;
};

}  // namespace eng
