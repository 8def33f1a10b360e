#pragma once
// The interface layer of a frame: an ImGui context of its own, the FreeType fonts, the retained
// widgets of the scene painted into draw lists, and over them the console panel and the
// frame-time graph. Without GL (headless tests and benchmarks) it builds the same draw lists and
// stops there; with GL it draws them over whatever the world pass left in the framebuffer, through
// a layer that draws again only what changed since the last frame.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/uidraw/FrameHistory.h"
#include "engine/uidraw/UiFonts.h"
#include "engine/uidraw/UiLayer.h"
#include "engine/uidraw/UiPainter.h"

struct ImGuiContext;
struct ImDrawData;

namespace eng {

class ConsoleBuffer;
class Scene;
class UiGlPainter;

struct UiOverlays {
    const ConsoleBuffer* console = nullptr;  // drawn when open
    bool frameTimes = false;
};

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `gl`: draw with the current OpenGL 3.3 context. False with a log line when GL set-up fails
    // (the draw lists are still built).
    bool Init(bool gl, const FontFiles& files = {});

    // Builds the frame's draw lists for `windowSize` (input pixels) and the framebuffer's scale.
    // Through the layer, a frame whose widgets, hover, size and fonts are the last one's keeps the
    // last lists as they are (see UiFrameKey); the console and the frame-time graph build every frame.
    PaintStats BuildFrame(Scene* scene, Vec2 windowSize, Vec2 framebufferScale, double dt,
                          const UiOverlays& overlays);
    // Uploads the built frame's vertices and brings the interface's layer up to it (GL only). Best
    // called before the world is drawn, so that nothing drawn after the world waits for it on
    // software GL; RenderGl does it when it was not.
    void PrepareGl();
    // Draws the built frame into the bound framebuffer (GL only).
    void RenderGl();
    // Off: every frame builds and draws all of its widgets straight onto the framebuffer (to
    // compare with).
    void SetLayered(bool on) { layered_ = on; }
    // Counts the frames whose lists were built anew: the same number means the same lists.
    uint64_t listsBuilt() const { return listsBuilt_; }
    const UiLayerStats& layerStats() const { return layer_.stats(); }

    ImDrawData* drawData() const;
    // Makes this renderer's ImGui context the current one (for drawing into lists of one's own).
    void MakeCurrent() const;
    const UiFonts& fonts() const { return fonts_; }
    FrameHistory& frameHistory() { return frameHistory_; }

private:
    // True when the fonts were built again.
    bool EnsureFonts(float height);
    void DrawConsole(const ConsoleBuffer& console, Vec2 size);
    void DrawFrameHistory(Vec2 size);

    ImGuiContext* context_ = nullptr;
    bool gl_ = false;
    std::unique_ptr<UiGlPainter> painter_;  // with GL only
    FontFiles files_;
    UiFonts fonts_;
    FrameHistory frameHistory_;
    double time_ = 0.0;
    UiLayer layer_;
    bool layered_ = true;
    bool prepared_ = false;
    bool layerReady_ = false;
    // The last frame built: what it was built from, and what it painted.
    bool keyed_ = false;
    uint64_t key_ = 0;
    PaintStats stats_;
    uint64_t listsBuilt_ = 0;
    uint64_t listsLayered_ = 0;   // the lists the layer was last brought up to
    uint64_t listsUploaded_ = 0;  // the lists whose vertices the painter was last given
};

}  // namespace eng
