#pragma once
// What drawing a frame's ImGui lists takes, worked out without GL: every list's vertices in one
// buffer, the indices of the commands drawn in another (one upload apiece; a pass that draws a few
// commands uploads only their indices), and for each command the texture, the scissor box and
// where its indices and vertices start. Commands that cannot show (no indices, an empty or
// off-screen clip rectangle) are left out. A command's vertex offset becomes the place its vertex
// attributes start, because WebGL2 has no base-vertex draw.
#include <imgui.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace eng {

// Framebuffer pixels counted from the bottom-left, as glScissor takes them.
struct ScissorBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScissorBox&) const = default;
};

// Vertices `first` up to `end` (exclusive) of a plan.
struct VertexRange {
    size_t first = 0, end = 0;
    bool empty() const { return end <= first; }
    bool operator==(const VertexRange&) const = default;
};

struct UiDrawStep {
    ImTextureID texture = nullptr;
    ScissorBox scissor;
    unsigned count = 0;      // indices drawn
    size_t firstIndex = 0;   // into the plan's indices, which hold only those drawn
    size_t firstVertex = 0;  // into the plan's vertices: where the attributes start for this draw
    // A list's own drawing call in its place (the count, texture and scissor then mean nothing).
    ImDrawCallback callback = nullptr;
    const ImDrawList* list = nullptr;
    const ImDrawCmd* command = nullptr;
};

class UiDrawPlan {
public:
    // Replaces the plan with the one for `data`.
    void Build(const ImDrawData& data);

    // The scissor box of `clip` (ImGui units, y down) on a framebuffer `height` pixels tall, or
    // nothing when the box is empty or lies wholly off a framebuffer `width` × `height`.
    static std::optional<ScissorBox> Scissor(const ImVec4& clip, ImVec2 origin, ImVec2 scale, int width,
                                             int height);

    // The framebuffer the lists were made for: their display size times its scale.
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<UiDrawStep>& steps() const { return steps_; }
    const std::vector<ImDrawIdx>& indices() const { return indices_; }
    // The lists' vertices one after the other, as the steps count them. They stay in the lists
    // (a frame's passes mostly find them uploaded already): compared and copied from there.
    size_t vertexCount() const { return vertexCount_; }
    // Which vertices differ from `held` (what a buffer holds): from the first that differs to the
    // last, or to the end when there are more. Empty when `held` starts with all of them.
    VertexRange ChangedSince(const std::vector<ImDrawVert>& held) const;
    // Sizes `out` to the vertices and copies those of `range` into their places.
    void CopyVertices(std::vector<ImDrawVert>& out, VertexRange range) const;
    void CopyVertices(std::vector<ImDrawVert>& out) const { CopyVertices(out, {0, vertexCount_}); }

private:
    struct Span {
        const ImDrawVert* first;
        size_t count;
    };
    int width_ = 0, height_ = 0;
    std::vector<UiDrawStep> steps_;
    std::vector<Span> vertices_;
    size_t vertexCount_ = 0;
    std::vector<ImDrawIdx> indices_;
};

}  // namespace eng
