/*
 * Keeps the interface's picture in an off-screen layer, cut into tiles, and repaints just the
 * regions whose content changed. Update hashes the triangles reaching each tile, compares the
 * hashes with those of the picture held, and paints differing regions into a renderbuffer; the
 * next Update copies them into a texture. Composite lays the unchanged tiles from that texture
 * over the bound framebuffer and paints this frame's changes directly. It needs a successful
 * Update with the same draw data first. The per-tile arrays share one grid, counted row by row
 * from the top left.
 */
#include "engine/uidraw/UiLayer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/GlUpload.h"

namespace eng {

namespace {

// Tile rectangles in pixels from the top-left; each pixel is read back from the layer unchanged.
const char* const kCompositeVertex = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
uniform vec2 uSize;
void main() {
    vec2 p = aPixel / uSize * 2.0 - 1.0;
    gl_Position = vec4(p.x, -p.y, 0.0, 1.0);
}
)";

// The layer holds colours already multiplied by their coverage, so it is laid over with (1, 1 - a).
const char* const kCompositeFragment = R"(#version 330 core
uniform sampler2D uLayer;
out vec4 outColor;
void main() { outColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

constexpr uint64_t kPrime = 0x100000001b3ull;

// FNV-1a's step, taken on a whole word at a time. The result depends on the order of the words, so
// swapped coordinates hash differently.
uint64_t Fold(uint64_t h, uint32_t word) {
    return (h ^ word) * kPrime;
}

// Floats are hashed by their bits: values that compare equal but are stored differently, such as 0
// and -0, cost a redraw and nothing worse.
uint32_t Bits(float f) {
    uint32_t u;
    static_assert(sizeof u == sizeof f);
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

UiLayer::~UiLayer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (target_) glDeleteRenderbuffers(1, &target_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Creates the program and GL objects on the first call and gives the targets new storage whenever
// the size changes. A false return means there is no usable layer this frame. The program's id
// doubles as the mark that the other objects exist.
bool UiLayer::EnsureTargets(glm::ivec2 pixels) {
    if (!program_.id()) {
        std::string error;
        // The layer's sources carry their own version line.
        if (!program_.Build("", kCompositeVertex, kCompositeFragment, error)) {
            Log::Error("the interface layer could not build its program: {}", error);
            return false;
        }
        sizeUniform_ = program_.Location("uSize");
        program_.Use();
        glUniform1i(program_.Location("uLayer"), 0);
        glUseProgram(0);
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &buffer_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &target_);
        glGenTextures(1, &texture_);
    }
    if (pixels == size_) return true;
    size_ = pixels;
    // Regions waiting to be copied are counted in tiles of the old grid and would point at the
    // wrong pixels in the new one.
    pending_.clear();
    // Rounded up so that a partial tile at the right or bottom edge counts: were kTile 64, a width
    // of 1000 would give 16 tiles, the last 40 pixels wide. Code that turns tiles into pixels
    // therefore has to cut them at size_.
    grid_ = {(pixels.x + kTile - 1) / kTile, (pixels.y + kTile - 1) / kTile};
    opaque_.assign(static_cast<size_t>(grid_.x) * static_cast<size_t>(grid_.y), 0);
    // Makes Composite rebuild its rectangles even when the list of shown tiles compares equal, as
    // it can when two sizes have the same number of tiles.
    opaqueChanged_ = true;
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and could not be read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.x, pixels.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint bound = 0;
    // Attaching the renderbuffer needs our own framebuffer bound, so the caller's is noted here
    // and put back below, also when the check fails.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glBindRenderbuffer(GL_RENDERBUFFER, target_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.x, pixels.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    if (!complete) {
        Log::Error("the interface layer's framebuffer is not complete at {}x{}", pixels.x, pixels.y);
        // Forgetting the size makes the next call try again; otherwise it would match at the top
        // and report a layer that does not work.
        size_ = {0, 0};
        return false;
    }
    // New storage has undefined contents, so Update must repaint every tile.
    valid_ = false;
    return true;
}

// Gives each tile a hash of the triangles that may reach it, in drawing order, and marks the tiles
// reached at all. Placement goes by a triangle's bounding box, so a tile can be signed by a
// triangle that misses it; that may cause an extra redraw but cannot hide a change. Tiles nothing
// reaches keep a signature of zero.
void UiLayer::Sign(const ImDrawData& data) {
    const size_t tiles = static_cast<size_t>(grid_.x) * static_cast<size_t>(grid_.y);
    signature_.assign(tiles, 0);
    filled_.assign(tiles, 0);
    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    const float width = static_cast<float>(size_.x), height = static_cast<float>(size_.y);
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                valid_ = false;  // what a callback draws cannot be seen from here
                continue;
            }
            // The command's clip rectangle in pixels: nothing outside it reaches the screen.
            const float cx0 = std::max(0.f, (cmd.ClipRect.x - origin.x) * scale.x);
            const float cy0 = std::max(0.f, (cmd.ClipRect.y - origin.y) * scale.y);
            const float cx1 = std::min(width, (cmd.ClipRect.z - origin.x) * scale.x);
            const float cy1 = std::min(height, (cmd.ClipRect.w - origin.y) * scale.y);
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            // Texture and clip rectangle seed the hash of every triangle in the command, so moving
            // a clip edge or swapping the texture changes the tiles even when the vertices stay
            // put.
            uint64_t seed = 0xcbf29ce484222325ull;
            seed = Fold(seed, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(cmd.TextureId)));
            for (float f : {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w})
                seed = Fold(seed, Bits(f));
            const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
            for (unsigned t = 0; t + 2 < cmd.ElemCount; t += 3) {
                // A triangle with no coverage at any corner leaves the picture as it is (a faded-out
                // widget, a see-through blocker): it neither fills a tile nor changes one.
                if (((vtx[idx[t]].col | vtx[idx[t + 1]].col | vtx[idx[t + 2]].col) & IM_COL32_A_MASK) == 0)
                    continue;
                uint64_t h = seed;
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (unsigned k = 0; k < 3; ++k) {
                    const ImDrawVert& v = vtx[idx[t + k]];
                    // Position, texture coordinates and colour all enter the hash, so a fade or
                    // another glyph in the same place counts as a change.
                    h = Fold(
                        Fold(Fold(Fold(Fold(h, Bits(v.pos.x)), Bits(v.pos.y)), Bits(v.uv.x)), Bits(v.uv.y)),
                        v.col);
                    x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
                    y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
                }
                x0 = std::max((x0 - origin.x) * scale.x, cx0), x1 = std::min((x1 - origin.x) * scale.x, cx1);
                y0 = std::max((y0 - origin.y) * scale.y, cy0), y1 = std::min((y1 - origin.y) * scale.y, cy1);
                // Strictly less, so a box without width or height, or one that just touches the
                // clip edge, still signs its tiles.
                if (x1 < x0 || y1 < y0) continue;
                const int tx0 = static_cast<int>(x0) / kTile, ty0 = static_cast<int>(y0) / kTile;
                // The far edge is rounded up, which may take in one tile too many: with tiles of
                // 64 pixels, a box from 10 to 64 signs tiles 0 and 1. The minimum keeps a box
                // ending at the layer's edge inside the grid.
                const int tx1 = std::min(grid_.x - 1, static_cast<int>(std::ceil(x1)) / kTile);
                const int ty1 = std::min(grid_.y - 1, static_cast<int>(std::ceil(y1)) / kTile);
                // Brings the high bits down once per triangle, since the multiplications in Fold
                // only carry upward.
                h ^= h >> 31;
                for (int ty = ty0; ty <= ty1; ++ty) {
                    const size_t row = static_cast<size_t>(ty) * static_cast<size_t>(grid_.x);
                    for (int tx = tx0; tx <= tx1; ++tx) {
                        uint64_t& s = signature_[row + static_cast<size_t>(tx)];
                        // The added one keeps a tile whose signature happens to equal h from
                        // returning to zero, the value of an untouched tile.
                        s = (s ^ h) * kPrime + 1;  // order matters: what is drawn later lies on top
                        filled_[row + static_cast<size_t>(tx)] = 1;
                    }
                }
            }
        }
    }
}

// Covers exactly the marked tiles with rectangles that do not overlap, in tile units with
// exclusive ends; `marked` is asked by tile index. If rows 0 and 1 have tiles 0 and 1 marked and
// row 2 has tile 1, the result is {0, 0, 2, 2} and {1, 2, 2, 3}.
template <class Marked>
std::vector<UiLayer::Region> UiLayer::Rectangles(Marked marked) const {
    std::vector<Region> regions;
    // Runs of marked tiles along each row, grown downward while the next row has the same run.
    std::vector<Region> open;
    for (int y = 0; y < grid_.y; ++y) {
        std::vector<Region> row;
        for (int x = 0; x < grid_.x;) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(grid_.x) + static_cast<size_t>(x);
            if (!marked(i)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < grid_.x && marked(i + static_cast<size_t>(end - x))) ++end;
            row.push_back({x, y, end, y + 1});
            x = end;
        }
        std::vector<Region> next;
        for (Region r : row) {
            // A run continues a rectangle from the row above only when both ends agree. The match
            // is removed from `open`, so whatever remains there after the row has ended and is
            // final.
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const Region& o) { return o.x0 == r.x0 && o.x1 == r.x1; });
            if (same != open.end()) {
                r.y0 = same->y0;
                open.erase(same);
            }
            next.push_back(r);
        }
        regions.insert(regions.end(), open.begin(), open.end());
        open = std::move(next);
    }
    // Rectangles that reach the bottom row have no later row to close them.
    regions.insert(regions.end(), open.begin(), open.end());
    return regions;
}

// Every region costs a full pass over the commands, so beyond the limit one bounding rectangle
// replaces them all. It may take in tiles that were not marked, and callers must cope with those
// being drawn as well.
std::vector<UiLayer::Region> UiLayer::Capped(std::vector<Region> regions) {
    if (static_cast<int>(regions.size()) > kMaxRegions) {
        Region all = regions.front();
        for (const Region& r : regions) {
            all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1),
                   std::max(all.y1, r.y1)};
        }
        regions.assign(1, all);
    }
    return regions;
}

// Paints the lists once per region into whatever framebuffer is bound, with each command cut to
// the region. The lists are edited in place for this and restored at the end, so `paint` sees
// shortened commands and must be done with them when it returns. `clear` empties each region to
// transparent first; it is for the layer, not for drawing over the world.
void UiLayer::DrawRegions(ImDrawData& data, const std::vector<Region>& regions, bool clear,
                          const std::function<void(ImDrawData&)>& paint) {
    // Each pass draws only the triangles that reach its region: the commands keep their places
    // in the index buffers and are shortened to what they keep, then given back as they were.
    std::vector<ImVec4> clips;
    std::vector<unsigned> counts;
    // Full copies of the indices, because each pass overwrites the lists' own with the triangles
    // it keeps and the next region needs the complete set again.
    std::vector<std::vector<ImDrawIdx>> indices(static_cast<size_t>(data.CmdListsCount));
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        indices[static_cast<size_t>(l)].assign(list.IdxBuffer.begin(), list.IdxBuffer.end());
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            clips.push_back(cmd.ClipRect);
            counts.push_back(cmd.ElemCount);
        }
    }
    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    glViewport(0, 0, size_.x, size_.y);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    for (const Region& r : regions) {
        const int px0 = r.x0 * kTile, py0 = r.y0 * kTile;
        // A region's last tile may stick out past the layer, so its far edges are cut to the real
        // size.
        const int px1 = std::min(size_.x, r.x1 * kTile), py1 = std::min(size_.y, r.y1 * kTile);
        if (clear) {
            glEnable(GL_SCISSOR_TEST);
            // GL counts rows from the bottom, so the region's lower edge py1 becomes the scissor's
            // start.
            glScissor(px0, size_.y - py1, px1 - px0, py1 - py0);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
        // Each command clipped to the region as well, in the interface's own units (whole pixels,
        // so the drawing's scissor falls on the region's edges).
        const ImVec4 region{
            origin.x + static_cast<float>(px0) / scale.x, origin.y + static_cast<float>(py0) / scale.y,
            origin.x + static_cast<float>(px1) / scale.x, origin.y + static_cast<float>(py1) / scale.y};
        size_t c = 0;
        for (int l = 0; l < data.CmdListsCount; ++l) {
            ImDrawList& list = *data.CmdLists[l];
            const std::vector<ImDrawIdx>& all = indices[static_cast<size_t>(l)];
            for (ImDrawCmd& cmd : list.CmdBuffer) {
                const ImVec4& own = clips[c];
                const unsigned count = counts[c++];
                // Cut from the saved rectangle, not from the one the previous region left behind.
                cmd.ClipRect = {std::max(own.x, region.x), std::max(own.y, region.y),
                                std::min(own.z, region.z), std::min(own.w, region.w)};
                if (cmd.UserCallback || cmd.ClipRect.z <= cmd.ClipRect.x ||
                    cmd.ClipRect.w <= cmd.ClipRect.y) {
                    continue;
                }
                const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
                ImDrawIdx* out = list.IdxBuffer.Data + cmd.IdxOffset;
                unsigned kept = 0;
                for (unsigned t = 0; t + 2 < count; t += 3) {
                    // Read from the copy and written to the list. Kept triangles stay in order, so
                    // overlaps blend as before, and the vertices are not touched at all.
                    const ImDrawIdx* tri = all.data() + cmd.IdxOffset + t;
                    const ImVec2 a = vtx[tri[0]].pos, b = vtx[tri[1]].pos, d = vtx[tri[2]].pos;
                    // A bounding-box test: a triangle that merely touches the edge is kept, and
                    // one whose box overlaps although it misses the region is kept too; the clip
                    // rectangle cuts both.
                    if (std::max({a.x, b.x, d.x}) < cmd.ClipRect.x ||
                        std::min({a.x, b.x, d.x}) > cmd.ClipRect.z ||
                        std::max({a.y, b.y, d.y}) < cmd.ClipRect.y ||
                        std::min({a.y, b.y, d.y}) > cmd.ClipRect.w) {
                        continue;
                    }
                    out[kept++] = tri[0];
                    out[kept++] = tri[1];
                    out[kept++] = tri[2];
                }
                cmd.ElemCount = kept;
                if (kept == 0) cmd.ClipRect = {0.f, 0.f, 0.f, 0.f};  // nothing to draw: skipped
            }
        }
        paint(data);
    }
    // The lists must come back complete: Composite may send the same data through here again after
    // Update has done so.
    size_t c = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        ImDrawList& list = *data.CmdLists[l];
        std::copy(indices[static_cast<size_t>(l)].begin(), indices[static_cast<size_t>(l)].end(),
                  list.IdxBuffer.Data);
        for (ImDrawCmd& cmd : list.CmdBuffer) {
            cmd.ClipRect = clips[c];
            cmd.ElemCount = counts[c++];
        }
    }
}

// Copies the regions painted into the layer by an earlier Update into the texture, noting on the
// way which tiles are fully covered. It leaves the layer's framebuffer bound; Update puts the
// caller's back.
void UiLayer::ReadBack() {
    if (pending_.empty()) return;
    // Copied through memory into the texture the composite reads: software GL makes a draw that
    // samples a texture once drawn into wait for everything queued before it (the world). A frame
    // later the layer's own drawing has long finished, so the copy waits for nothing.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Pixels are four bytes and rows are packed without gaps, which is what staging_, with one
    // element per pixel, expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    for (const Region& r : pending_) {
        const int px0 = r.x0 * kTile, py0 = r.y0 * kTile;
        const int px1 = std::min(size_.x, r.x1 * kTile), py1 = std::min(size_.y, r.y1 * kTile);
        const int w = px1 - px0, h = py1 - py0;
        staging_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        // Reading and writing use the same bottom-up coordinates, so the rows need no flipping.
        glReadPixels(px0, size_.y - py1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, staging_.data());
        glTexSubImage2D(GL_TEXTURE_2D, 0, px0, size_.y - py1, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                        staging_.data());
        // Has to come before the next region, which reuses staging_.
        MarkOpaque(r, px0, py1, w);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    pending_.clear();
}

// Marks the tiles of a region whose every pixel has full coverage, which lets Composite draw them
// without blending. It reads the pixels still in staging_, where `w` is the row length and `py1`
// the region's lower edge: with py1 at 128, screen row 127 is staging row 0 and row 64 is staging
// row 63.
void UiLayer::MarkOpaque(const Region& r, int px0, int py1, int w) {
    // The staging rows run from the bottom of the region up; tiles count from the top down.
    for (int ty = r.y0; ty < r.y1; ++ty) {
        for (int tx = r.x0; tx < r.x1; ++tx) {
            const int x0 = tx * kTile, x1 = std::min(size_.x, x0 + kTile);
            const int y0 = ty * kTile, y1 = std::min(size_.y, y0 + kTile);
            bool covered = true;
            for (int y = y0; y < y1 && covered; ++y) {
                const uint32_t* row =
                    staging_.data() + static_cast<size_t>(py1 - 1 - y) * static_cast<size_t>(w);
                for (int x = x0; x < x1; ++x) {
                    // RGBA bytes in memory order: the fourth is the coverage.
                    if (reinterpret_cast<const unsigned char*>(row + (x - px0))[3] != 0xFF) {
                        covered = false;
                        break;
                    }
                }
            }
            uint8_t& o =
                opaque_[static_cast<size_t>(ty) * static_cast<size_t>(grid_.x) + static_cast<size_t>(tx)];
            // Gathered across tiles and regions: once set, the flag stays until Composite has
            // rebuilt its rectangles.
            opaqueChanged_ = opaqueChanged_ || o != static_cast<uint8_t>(covered);
            o = static_cast<uint8_t>(covered);
        }
    }
}

// Tells whether the draw data matches, byte for byte, what Remember stored. The stored lists lie
// end to end in shared arrays, and v, i and c run along them; the sizes of each list are compared
// before its contents, which keeps those offsets right and the reads within bounds.
bool UiLayer::SameAsLast(const ImDrawData& data) const {
    if (data.CmdListsCount != static_cast<int>(last_.lists.size()) || data.DisplayPos.x != last_.origin.x ||
        data.DisplayPos.y != last_.origin.y || data.FramebufferScale.x != last_.scale.x ||
        data.FramebufferScale.y != last_.scale.y) {
        return false;
    }
    size_t v = 0, i = 0, c = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        const LastList& was = last_.lists[static_cast<size_t>(l)];
        const auto vertices = static_cast<size_t>(list.VtxBuffer.Size);
        const auto indices = static_cast<size_t>(list.IdxBuffer.Size);
        const auto commands = static_cast<size_t>(list.CmdBuffer.Size);
        if (vertices != was.vertices || indices != was.indices || commands != was.commands) return false;
        // An empty buffer may have no storage, so it is not handed to memcmp.
        if (vertices &&
            std::memcmp(list.VtxBuffer.Data, last_.vertices.data() + v, vertices * sizeof(ImDrawVert)))
            return false;
        if (indices &&
            std::memcmp(list.IdxBuffer.Data, last_.indices.data() + i, indices * sizeof(ImDrawIdx)))
            return false;
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            const ImDrawCmd& old = last_.commands[c++];
            // A callback makes the frame count as changed, because what it draws cannot be told
            // from the command.
            if (cmd.UserCallback || cmd.TextureId != old.TextureId || cmd.VtxOffset != old.VtxOffset ||
                cmd.IdxOffset != old.IdxOffset || cmd.ElemCount != old.ElemCount ||
                std::memcmp(&cmd.ClipRect, &old.ClipRect, sizeof cmd.ClipRect)) {
                return false;
            }
        }
        v += vertices, i += indices;
    }
    return true;
}

// Takes copies, since ImGui reuses its lists' buffers for the next frame. Clearing the vectors
// keeps their storage, so a steady interface soon stops allocating here.
void UiLayer::Remember(const ImDrawData& data) {
    last_.origin = data.DisplayPos;
    last_.scale = data.FramebufferScale;
    last_.lists.clear();
    last_.vertices.clear();
    last_.indices.clear();
    last_.commands.clear();
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        last_.lists.push_back({static_cast<size_t>(list.VtxBuffer.Size),
                               static_cast<size_t>(list.IdxBuffer.Size),
                               static_cast<size_t>(list.CmdBuffer.Size)});
        last_.vertices.insert(last_.vertices.end(), list.VtxBuffer.begin(), list.VtxBuffer.end());
        last_.indices.insert(last_.indices.end(), list.IdxBuffer.begin(), list.IdxBuffer.end());
        last_.commands.insert(last_.commands.end(), list.CmdBuffer.begin(), list.CmdBuffer.end());
    }
}

void UiLayer::Composite(ImDrawData& data, const std::function<void(ImDrawData&)>& paint) {
    if (!ready_) return;
    // The tiles whose picture is in the texture, in one draw; this frame's changes on top, drawn
    // straight onto the world.
    shown_.assign(filled_.size(), 0);
    // One for each tile outside this frame's changes. The tiles inside still have an older picture
    // in the texture and are painted directly at the end.
    std::vector<uint8_t> fresh(filled_.size(), 1);
    for (const Region& r : current_) {
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) fresh[static_cast<size_t>(y * grid_.x + x)] = 0;
        }
    }
    // A tile no triangle reaches is empty in the layer, so it is left out as well.
    for (size_t i = 0; i < shown_.size(); ++i) shown_[i] = filled_[i] && fresh[i];
    // While neither the shown tiles nor their coverage changes, the rectangles already in the
    // buffer are drawn again.
    if (shown_ != uploaded_ || opaqueChanged_) {
        uploaded_ = shown_;
        opaqueChanged_ = false;
        quads_.clear();
        shownTiles_ = 0;
        // Whole rectangles of tiles, not a quad per tile: software GL sets up every triangle. The
        // covered tiles first, then those blended.
        const auto add = [this](const std::vector<Region>& regions) {
            for (const Region& r : regions) {
                shownTiles_ += (r.x1 - r.x0) * (r.y1 - r.y0);
                const float x0 = static_cast<float>(r.x0 * kTile), y0 = static_cast<float>(r.y0 * kTile);
                const float x1 = static_cast<float>(std::min(size_.x, r.x1 * kTile));
                const float y1 = static_cast<float>(std::min(size_.y, r.y1 * kTile));
                // Two triangles per rectangle, as six corners of x and y: twelve floats, hence the
                // division by two where vertices are counted.
                quads_.insert(quads_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
            }
        };
        // Fully covered tiles lead the buffer, so both groups share one upload and are told apart
        // by opaqueVertices_.
        add(Rectangles([this](size_t i) { return uploaded_[i] != 0 && opaque_[i] != 0; }));
        opaqueVertices_ = static_cast<GLsizei>(quads_.size() / 2);
        coveringTiles_ = shownTiles_;
        add(Rectangles([this](size_t i) { return uploaded_[i] != 0 && opaque_[i] == 0; }));
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        platform::UploadWithoutWaiting(GL_ARRAY_BUFFER, quads_.data(), quads_.size() * sizeof(float),
                                       GL_STATIC_DRAW);
        quadVertices_ = static_cast<GLsizei>(quads_.size() / 2);
    }
    stats_.composited = shownTiles_;
    stats_.covering = coveringTiles_;
    if (quadVertices_ > 0) {
        glViewport(0, 0, size_.x, size_.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        // Covered tiles simply replace what is below, which spares reading it back for blending.
        glDisable(GL_BLEND);
        program_.Use();
        glUniform2f(sizeUniform_, static_cast<float>(size_.x), static_cast<float>(size_.y));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindVertexArray(vao_);
        if (opaqueVertices_ > 0) glDrawArrays(GL_TRIANGLES, 0, opaqueVertices_);
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // The colours are already multiplied by coverage: red at half coverage is stored as (0.5,
        // 0, 0, 0.5) and is added to half of what lies below.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (quadVertices_ > opaqueVertices_)
            glDrawArrays(GL_TRIANGLES, opaqueVertices_, quadVertices_ - opaqueVertices_);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
        glDisable(GL_BLEND);
    }
    // Not cleared first, because the target here already holds the world.
    if (!current_.empty()) DrawRegions(data, current_, false, paint);
}

// Brings the layer up to date and works out what Composite must paint itself. It returns false
// when there can be no layer, for an empty size or targets that fail, and the caller then has to
// paint directly. `seen` is the caller's word that the data equals last time's, and it skips the
// comparison. The framebuffer bound on entry is bound again on return.
bool UiLayer::Update(ImDrawData& data, glm::ivec2 pixels, const std::function<void(ImDrawData&)>& paint,
                     bool seen) {
    stats_ = {};
    ready_ = false;
    current_.clear();
    if (pixels.x <= 0 || pixels.y <= 0) return false;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    if (!EnsureTargets(pixels)) return false;
    ReadBack();
    stats_.tiles = grid_.x * grid_.y;
    // The same draw data as last frame (nothing moved, faded or counted) changes no tile: the
    // signatures, the filled tiles and the layer stay as they are.
    const bool same = valid_ && !unsettled_ && previous_.size() == static_cast<size_t>(stats_.tiles) &&
                      (seen || SameAsLast(data));
    // ReadBack has already run, so the texture holds the full picture; with current_ empty,
    // Composite draws from it alone.
    if (same) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        ready_ = true;
        return true;
    }
    // Runs before the tests of valid_ below, because it may clear that flag itself.
    Sign(data);
    Remember(data);
    if (previous_.size() != signature_.size() || held_.size() != signature_.size()) valid_ = false;
    // What the layer lacks is drawn straight this frame. It is drawn into the layer as well, except
    // where it changed in the frame before too: something moving (a prompt following a walker)
    // would be drawn twice and copied every frame for nothing, so it goes in once it stops.
    std::vector<Region> into;
    if (!valid_) {
        // Nothing in the layer can be relied on, so the whole grid is painted both into it and
        // straight onto the screen.
        current_ = {{0, 0, grid_.x, grid_.y}};
        into = current_;
        held_.assign(signature_.size(), 0);
    } else {
        current_ = Capped(Rectangles([this](size_t i) { return signature_[i] != held_[i]; }));
        into = Capped(Rectangles([this](size_t i) {
            const bool moving = signature_[i] != previous_[i] && previous_[i] != held_[i];
            return signature_[i] != held_[i] && !moving;
        }));
    }
    if (!into.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        // Cleared first, since see-through parts would otherwise blend with the tile's old
        // picture.
        DrawRegions(data, into, true, paint);
        // Left for the next Update to copy; until then these tiles reach the screen through direct
        // painting.
        pending_ = into;
        for (const Region& r : into) {
            for (int y = r.y0; y < r.y1; ++y) {
                for (int x = r.x0; x < r.x1; ++x) {
                    const size_t i =
                        static_cast<size_t>(y) * static_cast<size_t>(grid_.x) + static_cast<size_t>(x);
                    // Noted for every tile of the region, including those Capped took in, since
                    // all of them were just repainted.
                    held_[i] = signature_[i];
                }
            }
        }
    }
    unsettled_ = held_ != signature_;
    for (const Region& r : current_) stats_.changed += (r.x1 - r.x0) * (r.y1 - r.y0);
    stats_.regions = static_cast<int>(current_.size());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    valid_ = true;
    ready_ = true;
    // Swapping keeps both allocations. From here signature_ holds older values until Sign refills
    // it, so Composite must not read it.
    std::swap(previous_, signature_);
    return true;
}

void UiLayer::Draw(ImDrawData& data, glm::ivec2 pixels, const std::function<void(ImDrawData&)>& paint) {
    if (Update(data, pixels, paint)) {
        Composite(data, paint);
    } else {
        paint(data);  // no layer here: straight onto the screen
    }
}

}  // namespace eng
