/*
 * Builds an ImGui frame from the scene's nodes plus the console and graph overlays, then draws it
 * through a cached layer or straight onto the framebuffer. BuildFrame comes first: it readies the
 * fonts, compares a key of its inputs with the last frame's, and either keeps the existing lists
 * or builds new ones and raises listsBuilt_. PrepareGl and then RenderGl fetch those lists from
 * ImGui's draw data, and PrepareGl compares listsBuilt_ with its own counters to skip work already
 * done. These steps switch to the renderer's own context and back; the private helpers rely on
 * their caller having done so.
 */
#include "engine/uidraw/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "engine/console/ConsoleBuffer.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTree.h"
#include "engine/uidraw/UiFrameKey.h"
#include "engine/uidraw/UiGlPainter.h"
#include "engine/uidraw/UiText.h"
#include "engine/uidraw/UiTheme.h"

namespace eng {

namespace {

// Keeps `context` current for one call and restores the previous one (tests build several).
class ContextScope {
public:
    // The old context is read in the initialiser, before the body replaces it. It may be null, and
    // null is then what gets restored.
    explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous_;
};

}  // namespace

UiRenderer::UiRenderer() : context_(ImGui::CreateContext()) {
    // CreateContext leaves an already current context in place, so without this scope GetIO could
    // return another context's settings.
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no windows whose places would need remembering
    io.LogFilename = nullptr;
}

UiRenderer::~UiRenderer() {
    ImGui::DestroyContext(context_);
}

bool UiRenderer::Init(bool gl, const FontFiles& files) {
    ContextScope scope(context_);
    files_ = files;
    if (gl) {
        painter_ = std::make_unique<UiGlPainter>();
        gl_ = painter_->Init();
        if (gl_) {
            // Tells ImGui that draw commands may carry a vertex offset, so one list can outgrow
            // what 16-bit indices reach. The painter has to honour that offset.
            ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        } else {
            painter_.reset();
            Log::Error("the interface could not set up its OpenGL drawing");
        }
    }
    // A failed set-up leaves gl_ false, so BuildFrame still works and the GL calls return at once.
    return !gl || gl_;
}

// Needs this renderer's context to be current. The height is in framebuffer pixels: a 720-high
// window at scale 2 asks for fonts fit for 1440.
bool UiRenderer::EnsureFonts(float height) {
    if (!fonts_.NeedsRebuild(height)) return false;
    ImGuiIO& io = ImGui::GetIO();
    fonts_.Build(*io.Fonts, files_, height);
    if (gl_) {
        painter_->SetFonts(*io.Fonts);
        layer_.Invalidate();  // the new atlas may reuse the old texture's name
    } else {
        // Without a backend the atlas still has to be rasterised for ImGui to start a frame.
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
    return true;
}

PaintStats UiRenderer::BuildFrame(Scene* scene, Vec2 windowSize, Vec2 framebufferScale, double dt,
                                  const UiOverlays& overlays) {
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    // A window may report a zero size; at least 1 keeps the font height and the overlays' scale
    // above zero.
    const Vec2 size = glm::max(windowSize, Vec2{1.f});
    const bool newFonts = EnsureFonts(size.y * framebufferScale.y);
    // The clock moves even when the lists are kept, because the key below is made from it too.
    time_ += dt;
    prepared_ = false;
    const std::vector<UiNode> nodes = scene ? UiTree::Collect(*scene) : std::vector<UiNode>{};
    // The overlays change with every frame they are shown (a caret, a graph): those frames are built.
    const bool keyed = layered_ && !overlays.frameTimes && !(overlays.console && overlays.console->open());
    uint64_t key = 0;
    if (keyed) {
        key = scene ? UiFrameKey::Of(*scene, nodes, time_) : 0;
        for (float f : {size.x, size.y, framebufferScale.x, framebufferScale.y}) {
            uint32_t bits = 0;  // the browser's C++ library has no std::bit_cast yet
            std::memcpy(&bits, &f, sizeof bits);
            // Multiplying before adding makes the order count: 2 then 5 gives 2 * 31 + 5 = 67,
            // while 5 then 2 gives 157. Overflow simply wraps, as the key is unsigned.
            key = key * 31 + bits;
        }
        key = key * 31 + reinterpret_cast<uintptr_t>(scene);
        // Keeping the lists needs a keyed last frame, so the first frame after an overlay closes
        // is built anew and the overlay disappears. New fonts also force a build, since old lists
        // hold coordinates into the old atlas. Draw data is null until the first Render.
        if (keyed_ && !newFonts && key == key_ && ImGui::GetDrawData()) return stats_;
    }
    io.DisplaySize = {size.x, size.y};
    io.DisplayFramebufferScale = {framebufferScale.x, framebufferScale.y};
    // ImGui wants a time step above zero, so a dt of 0 becomes 0.0001 here; time_ keeps the true
    // value.
    io.DeltaTime = static_cast<float>(std::max(dt, 1e-4));
    ImGui::NewFrame();

    PaintStats stats;
    if (scene)
        stats = UiPainter::Paint(*scene, nodes, *ImGui::GetBackgroundDrawList(), fonts_, size.y, time_);
    // Both overlays use the foreground list and the scene the background one, so they cover the
    // widgets; the console, added second, covers the graph.
    if (overlays.frameTimes) DrawFrameHistory(size);
    if (overlays.console && overlays.console->open()) DrawConsole(*overlays.console, size);
    ImGui::Render();
    keyed_ = keyed;
    key_ = key;
    stats_ = stats;
    ++listsBuilt_;
    return stats;
}

void UiRenderer::PrepareGl() {
    if (!gl_) return;
    ContextScope scope(context_);
    ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    // The frame's vertices go ahead of the world: after it, a large upload would wait for it.
    if (listsUploaded_ != listsBuilt_) painter_->Prepare(*data);
    listsUploaded_ = listsBuilt_;
    if (!layered_) return;
    const glm::ivec2 pixels{static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x),
                            static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y)};
    // Lists the layer has seen already need no comparing with the last ones.
    const bool seen = listsLayered_ == listsBuilt_;
    listsLayered_ = listsBuilt_;
    layerReady_ = layer_.Update(
        *data, pixels, [this](ImDrawData& d) { painter_->Paint(d, true); }, seen);
    prepared_ = true;
}

void UiRenderer::RenderGl() {
    if (!gl_) return;
    ContextScope scope(context_);
    ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    // Covers callers that skipped PrepareGl. BuildFrame and the line below clear the flag, so one
    // preparation serves one draw.
    if (layered_ && !prepared_) PrepareGl();
    prepared_ = false;
    if (!layered_ || !layerReady_) {
        painter_->Paint(*data);
        return;
    }
    // The layer draws passes over these very lists, their vertices given in PrepareGl.
    layer_.Composite(*data, [this](ImDrawData& d) { painter_->Paint(d, true); });
}

// Unlike the other methods this does not restore the previous context; it stays switched after the
// return.
void UiRenderer::MakeCurrent() const {
    ImGui::SetCurrentContext(context_);
}

ImDrawData* UiRenderer::drawData() const {
    // The returned data belongs to the context and is rewritten by later frames, so it should not
    // be held across BuildFrame.
    ContextScope scope(context_);
    return ImGui::GetDrawData();
}

void UiRenderer::DrawConsole(const ConsoleBuffer& console, Vec2 size) {
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    const float k = size.y / 720.f;
    const float px = std::round(16.f * k);
    ImFont* font = fonts_.Pick(FontFace::Mono, px);
    if (!font) return;
    const float lineH = std::round(px * 1.3f);
    const float height = std::round(size.y * 0.45f);
    dl.AddRectFilled({0.f, 0.f}, {size.x, height}, theme::Rgba(0x140D07, 228));
    dl.AddRectFilled({0.f, height - 3.f * k}, {size.x, height}, theme::kGold);
    const float pad = 12.f * k;
    // The edit line at the bottom, the newest output right above it, older lines scrolling off the top.
    const float inputY = height - pad - lineH;
    dl.AddRectFilled({pad * 0.5f, inputY - 4.f * k}, {size.x - pad * 0.5f, inputY + lineH},
                     theme::Rgba(0x2A1C10, 255), 6.f * k);
    const std::string prompt = "> " + console.input;
    dl.AddText(font, px, {pad, inputY}, theme::kGoldLight, prompt.c_str());
    // The block caret shows for the first 0.6 of each second.
    if (std::fmod(time_, 1.0) < 0.6) {
        const float w = font->CalcTextSizeA(px, FLT_MAX, 0.f, prompt.c_str()).x;
        dl.AddRectFilled({pad + w + 1.f, inputY + 2.f}, {pad + w + 1.f + px * 0.5f, inputY + lineH - 2.f},
                         theme::kGoldLight);
    }
    float y = inputY - lineH - 4.f * k;
    const auto& lines = console.lines();
    const float wrap = size.x - 2.f * pad;
    // Walks from the newest entry back and stops once a slot lies wholly above the screen.
    for (auto it = lines.rbegin(); it != lines.rend() && y > -lineH; ++it) {
        const char* text = it->text.c_str();
        const ImVec2 need = font->CalcTextSizeA(px, FLT_MAX, wrap, text);
        // The entry's last line ends at the bottom of its slot; a wrapped entry grows upwards.
        const float top = y + lineH - need.y;
        const ImU32 col = it->error ? theme::Rgba(0xFF7A6A) : theme::Rgba(0xEDE3CF);
        if (it->error)
            dl.AddRectFilled({pad * 0.4f, top + 2.f}, {pad * 0.4f + 3.f * k, y + lineH - 2.f}, theme::kBerry);
        dl.AddText(font, px, {pad, top}, col, text, nullptr, wrap);
        y = top - lineH - 2.f * k;  // the older entry's slot sits wholly above this one
    }
    const char* hint = "` close   Enter run   Up/Down history";
    const float hw = font->CalcTextSizeA(px * 0.85f, FLT_MAX, 0.f, hint).x;
    dl.AddText(font, px * 0.85f, {size.x - hw - pad, pad * 0.5f}, theme::Rgba(0xEDE3CF, 120), hint);
}

void UiRenderer::DrawFrameHistory(Vec2 size) {
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    const float k = size.y / 720.f;
    const float w = 330.f * k, h = 120.f * k, pad = 10.f * k;
    const ImVec2 a{size.x - w - 16.f * k, 16.f * k + 100.f * k};
    const ImVec2 b{a.x + w, a.y + h};
    dl.AddRectFilled({a.x - pad, a.y - pad - 36.f * k}, {b.x + pad, b.y + pad + 20.f * k},
                     theme::Rgba(0x140D07, 210), 10.f * k);
    const float scaleMs = 33.3f;  // the graph's top
    // Screen y grows downwards, so larger times give smaller values. At k = 1, 16.7 ms lies about
    // 60 pixels above the bottom, and 50 ms is held at the top edge.
    const auto Y = [&](float ms) { return b.y - std::min(ms, scaleMs) / scaleMs * h; };
    const size_t n = frameHistory_.count();
    const float bar = w / static_cast<float>(FrameHistory::kFrames);
    for (size_t i = 0; i < n; ++i) {
        const FrameSample& s = frameHistory_.at(i);
        // Fills from the right: the highest index takes the last slot, and a history not yet full
        // leaves its gap on the left.
        const float x0 = a.x + bar * static_cast<float>(i + FrameHistory::kFrames - n),
                    x1 = x0 + std::max(bar, 1.f);
        float base = 0.f;
        // Stacks the parts: logic 4, draw 6 and ui 2 cover 0 to 4, 4 to 10 and 10 to 12. A total
        // of 16 then adds a grey piece from 12 to 16 for the time no part accounts for.
        for (auto [ms, col] :
             {std::pair{s.logicMs, theme::kLeafLight}, {s.drawMs, theme::kSky}, {s.uiMs, theme::kGold}}) {
            dl.AddRectFilled({x0, Y(base + ms)}, {x1, Y(base)}, col);
            base += ms;
        }
        if (s.totalMs > base) dl.AddRectFilled({x0, Y(s.totalMs)}, {x1, Y(base)}, theme::Rgba(0x8A7A66, 160));
    }
    for (float ms : {16.7f, 33.3f}) dl.AddLine({a.x, Y(ms)}, {b.x, Y(ms)}, theme::Rgba(0xFFFFFF, 90), 1.f);
    const float px = std::round(13.f * k);
    ImFont* font = fonts_.Pick(FontFace::Mono, px);
    // Without a font the bars and lines still show, just not the figures.
    if (!font) return;
    const FrameSample m = frameHistory_.Mean();
    const std::string head =
        fmt::format("frame {:.1f} ms  p99 {:.1f} ms", m.totalMs, frameHistory_.PercentileTotal(99.f));
    dl.AddText(font, px, {a.x, a.y - pad - 30.f * k}, theme::kPaper, head.c_str());
    float x = a.x;
    for (auto [label, ms, col] : {std::tuple{"logic", m.logicMs, theme::kLeafLight},
                                  {"draw", m.drawMs, theme::kSky},
                                  {"ui", m.uiMs, theme::kGold}}) {
        const std::string t = fmt::format("{} {:.2f}", label, ms);
        dl.AddRectFilled({x, a.y - pad - 10.f * k}, {x + px * 0.7f, a.y - pad - 10.f * k + px * 0.7f}, col);
        dl.AddText(font, px, {x + px, a.y - pad - 12.f * k}, theme::kPaper, t.c_str());
        x += w / 3.f;
    }
    dl.AddText(font, px * 0.9f, {a.x, b.y + 4.f * k}, theme::Rgba(0xFFFFFF, 140),
               "16.7 / 33.3 ms lines   F3 hides");
}

}  // namespace eng
