/*
 * Turns one frame of ImGui draw data into an ordered list of draw steps with merged indices, and
 * finds which vertices differ from a copy held from before. Build comes first; ChangedSince then
 * compares its vertices with the held copy, and CopyVertices brings that copy up to date. Vertices
 * are referenced and not copied, so the draw data must stay alive and unchanged until the plan is
 * no longer used.
 */
#include "engine/uidraw/UiDrawPlan.h"

#include <algorithm>
#include <cstring>

namespace eng {

// Converts a clip rectangle to framebuffer pixels with y counted from the bottom: at height 600, a
// clip from 100 to 150 gives y 450 and height 50. Empty or fully outside boxes give nothing;
// partly outside ones are not clamped.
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
    vertexCount_ = 0;
    indices_.clear();
    width_ = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    height_ = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (width_ <= 0 || height_ <= 0) return;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        // Steps address the lists as if joined end to end: after a list of 100 vertices, a command
        // with offset 0 starts at vertex 100.
        const size_t vertexStart = vertexCount_;
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // Callbacks stay in sequence with the draws, since they may change state for those
            // that follow.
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
            // firstIndex is read before this command's indices are appended. They are copied
            // unchanged, still relative to firstVertex.
            steps_.push_back({.texture = cmd.GetTexID(),
                              .scissor = *box,
                              .count = cmd.ElemCount,
                              .firstIndex = indices_.size(),
                              .firstVertex = vertexStart + cmd.VtxOffset});
            const ImDrawIdx* first = list.IdxBuffer.Data + cmd.IdxOffset;
            indices_.insert(indices_.end(), first, first + cmd.ElemCount);
        }
        const auto count = static_cast<size_t>(list.VtxBuffer.Size);
        if (count > 0) vertices_.push_back({list.VtxBuffer.Data, count});
        vertexCount_ += count;
    }
}

// Gives the half-open range from the first to the last difference: with equal sizes and changes at
// 3 and 6, it is 3 to 7.
VertexRange UiDrawPlan::ChangedSince(const std::vector<ImDrawVert>& held) const {
    constexpr size_t kSize = sizeof(ImDrawVert);
    const size_t common = std::min(vertexCount_, held.size());
    const auto same = [&](const ImDrawVert* v, size_t at, size_t count) {
        return std::memcmp(v, held.data() + at, count * kSize) == 0;
    };
    // The first that differs: whole lists compared at once, then vertex by vertex.
    size_t first = common, start = 0;
    for (const Span& s : vertices_) {
        if (start >= common) break;
        const size_t count = std::min(s.count, common - start);
        if (!same(s.first, start, count)) {
            // The block is known to differ, so this scan needs no bound.
            size_t i = 0;
            while (same(s.first + i, start + i, 1)) ++i;
            first = start + i;
            break;
        }
        start += s.count;
    }
    // After a size change everything from the first difference to the end counts as changed: 100
    // held and 120 now, with the first 100 equal, gives 100 to 120.
    if (vertexCount_ != held.size())
        return first < vertexCount_ ? VertexRange{first, vertexCount_} : VertexRange{};
    if (first == common) return {};
    // The last that differs, the same way from the end.
    size_t end = vertexCount_;
    for (auto s = vertices_.rbegin(); s != vertices_.rend(); ++s) {
        const size_t begin = end - s->count, from = std::max(begin, first);
        if (from < end && !same(s->first + (from - begin), from, end - from)) {
            size_t i = end;
            while (same(s->first + (i - 1 - begin), i - 1, 1)) --i;
            return {first, i};
        }
        end = begin;
    }
    return {first, first + 1};
}

// Outside the range out keeps its contents, so it should be the copy the range was computed
// against. A range from 90 to 120 over lists of 100 and 50 takes 10 vertices from the first and 20
// from the second.
void UiDrawPlan::CopyVertices(std::vector<ImDrawVert>& out, VertexRange range) const {
    out.resize(vertexCount_);
    size_t start = 0;
    for (const Span& s : vertices_) {
        const size_t from = std::max(start, range.first), to = std::min(start + s.count, range.end);
        if (from < to)
            std::copy(s.first + (from - start), s.first + (to - start),
                      out.begin() + static_cast<ptrdiff_t>(from));
        start += s.count;
    }
}

}  // namespace eng
