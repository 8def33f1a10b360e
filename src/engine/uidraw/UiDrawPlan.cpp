#include "engine/uidraw/UiDrawPlan.h"

namespace eng {

std::optional<ScissorBox> UiDrawPlan::Scissor(const ImVec4& clip, ImVec2 origin, ImVec2 scale, int width,
                                              int height) {
    const float x0 = (clip.x - origin.x) * scale.x, y0 = (clip.y - origin.y) * scale.y;
    const float x1 = (clip.z - origin.x) * scale.x, y1 = (clip.w - origin.y) * scale.y;
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    if (x1 <= 0.f || y1 <= 0.f || x0 >= w || y0 >= h) return std::nullopt;
    // Truncated as the pictures were always cut, so every edge stays on the same pixel.
    return ScissorBox{static_cast<int>(x0), static_cast<int>(h - y1), static_cast<int>(x1 - x0),
                      static_cast<int>(y1 - y0)};
}

void UiDrawPlan::Build(const ImDrawData& data) {
    steps_.clear();
    vertices_.clear();
    indices_.clear();
    width_ = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    height_ = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (width_ <= 0 || height_ <= 0) return;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        const size_t vertexStart = vertices_.size();
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                UiDrawStep call;
                call.callback = cmd.UserCallback;
                call.list = &list;
                call.command = &cmd;
                steps_.push_back(call);
                continue;
            }
            if (cmd.ElemCount == 0) continue;
            const std::optional<ScissorBox> box =
                Scissor(cmd.ClipRect, data.DisplayPos, data.FramebufferScale, width_, height_);
            if (!box) continue;
            steps_.push_back({.texture = cmd.GetTexID(),
                              .scissor = *box,
                              .count = cmd.ElemCount,
                              .firstIndex = indices_.size(),
                              .firstVertex = vertexStart + cmd.VtxOffset});
            const ImDrawIdx* first = list.IdxBuffer.Data + cmd.IdxOffset;
            indices_.insert(indices_.end(), first, first + cmd.ElemCount);
        }
        vertices_.insert(vertices_.end(), list.VtxBuffer.begin(), list.VtxBuffer.end());
    }
}

}  // namespace eng
