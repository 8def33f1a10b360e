#pragma once
// The interface kept in a picture of its own at window resolution, so a frame whose interface did
// not change costs one composite instead of drawing every widget again. The screen is cut into
// tiles; each frame every triangle of the draw data is folded into the signature of the tiles it
// touches, and only the tiles whose signature changed (a counter, a fade, a hover, the console) are
// drawn again: straight over the world in this frame, and into the layer, whose picture reaches the
// texture the composite reads in the next frame (copied once software GL has finished it, so no
// frame waits for it). A tile that changes frame after frame (something moving) is only drawn
// straight, and goes into the layer once it stops. The other tiles holding anything visible are
// blended over the world in one draw; a frame whose draw data is the last one's signs nothing.
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/uidraw/UiGlProgram.h"

namespace eng {

struct UiLayerStats {
    int tiles = 0;       // in the layer
    int changed = 0;     // tiles drawn again this frame (what the layer does not hold yet)
    int regions = 0;     // rectangles they were drawn in (each one pass over the draw data)
    int composited = 0;  // tiles laid over the world
    int covering = 0;    // of those, tiles the interface covers wholly (laid without blending)
};

class UiLayer {
public:
    static constexpr int kTile = 32;  // pixels
    // More changed regions than this are drawn as their bounding rectangle.
    static constexpr int kMaxRegions = 6;

    UiLayer() = default;
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // Brings the layer up to date with `data` (framebuffer `pixels`): `paint` draws the draw data
    // with GL into whatever is bound, clipped by its commands' rectangles. Best before the world is
    // drawn: what it draws then runs ahead of the world's pixels on software GL. False when there
    // is no layer to be had (the caller draws `data` straight onto the screen). `seen`: the caller
    // knows `data` to be the very lists of the last Update, which then need no comparing.
    bool Update(ImDrawData& data, glm::ivec2 pixels, const std::function<void(ImDrawData&)>& paint,
                bool seen = false);
    // Over the bound framebuffer: the layer's unchanged tiles in one draw, and what changed this
    // frame drawn straight from `data` (the layer has it from the next frame on).
    void Composite(ImDrawData& data, const std::function<void(ImDrawData&)>& paint);
    // Both at once.
    void Draw(ImDrawData& data, glm::ivec2 pixels, const std::function<void(ImDrawData&)>& paint);
    // The next Draw draws everything again (a texture's pixels changed under the same name).
    void Invalidate() { valid_ = false; }
    const UiLayerStats& stats() const { return stats_; }

private:
    struct Region {
        int x0, y0, x1, y1;  // tiles, end exclusive
    };
    bool EnsureTargets(glm::ivec2 pixels);
    void Sign(const ImDrawData& data);
    // Whether `data` draws exactly what the last signed frame drew; Remember keeps it for that.
    bool SameAsLast(const ImDrawData& data) const;
    void Remember(const ImDrawData& data);
    // The marked tiles (`marked(index)`) as few rectangles: runs along rows, grown downward.
    template <class Marked>
    std::vector<Region> Rectangles(Marked marked) const;
    // More than kMaxRegions become their bounding rectangle.
    static std::vector<Region> Capped(std::vector<Region> regions);
    // Draws the triangles of `data` that reach each region into the bound framebuffer, clipped to it.
    void DrawRegions(ImDrawData& data, const std::vector<Region>& regions, bool clear,
                     const std::function<void(ImDrawData&)>& paint);
    // Copies the regions drawn into the layer last frame into the texture the composite reads.
    void ReadBack();
    // Which tiles of region `r`, just read into the staging rows (`w` wide, its bottom edge at
    // pixel row `py1` from the top, its left at `px0`), cover every pixel.
    void MarkOpaque(const Region& r, int px0, int py1, int w);

    glm::ivec2 size_{0};
    glm::ivec2 grid_{0};
    bool valid_ = false;
    bool ready_ = false;  // updated and not failed: there is something to composite
    std::vector<uint64_t> signature_, previous_;
    std::vector<uint64_t> held_;             // each tile's signature as drawn into the layer
    bool unsettled_ = false;                 // some tile's picture is not in the layer yet
    std::vector<uint8_t> filled_;            // tiles holding anything this frame
    std::vector<uint8_t> shown_, uploaded_;  // tiles laid over from the texture
    // Tiles whose picture in the texture covers every pixel: laid over without blending, which
    // software GL does for less than a blend.
    std::vector<uint8_t> opaque_;
    bool opaqueChanged_ = false;
    std::vector<Region> current_;  // changed this frame
    std::vector<Region> pending_;  // drawn into the layer, not yet in the texture
    std::vector<float> quads_;
    struct LastList {
        size_t vertices, indices, commands;
    };
    struct LastFrame {
        ImVec2 origin{0.f, 0.f}, scale{0.f, 0.f};
        std::vector<LastList> lists;
        std::vector<ImDrawVert> vertices;
        std::vector<ImDrawIdx> indices;
        std::vector<ImDrawCmd> commands;
    } last_;
    UiLayerStats stats_;
    std::vector<uint32_t> staging_;
    GLuint framebuffer_ = 0, target_ = 0, texture_ = 0;
    UiGlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    GLint sizeUniform_ = -1;  // looked up once: every lookup makes the caller wait for GL's thread
    GLsizei quadVertices_ = 0;
    GLsizei opaqueVertices_ = 0;  // the first ones of the quads
    int shownTiles_ = 0, coveringTiles_ = 0;
};

}  // namespace eng
