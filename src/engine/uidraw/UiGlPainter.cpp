/*
 * Turns ImGui draw data into GL calls through a plan that is rebuilt on each Prepare and Paint.
 * Init must succeed first, since both do nothing without the vertex array, and SetFonts gives the
 * atlas the texture name its draw commands carry. A copy of the vertex buffer's contents is kept
 * on the CPU side, so an upload can be skipped or cut down to the part that differs. Paint then
 * sets its state, uploads the plan's indices and walks the steps.
 */
#include "engine/uidraw/UiGlPainter.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/GlDialect.h"
#include "engine/platform/GlUpload.h"

namespace eng {

namespace {

// ImGui's vertices in its own units (y down), mapped by the lists' projection.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition.xy, 0.0, 1.0);
}
)";

// The colour leaves here not yet multiplied by its alpha; the blend function in SetState does
// that.
const char* const kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor * texture(uTexture, vUv.st); }
)";

// Follows ImGui's build setting, under which indices are 16 or 32 bits wide.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

// ImGui carries a texture as an opaque pointer; the GL name travels inside its value and SetFonts
// packs it the same way.
GLuint TextureName(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<intptr_t>(id));
}

}  // namespace

UiGlPainter::~UiGlPainter() {
    if (fonts_) glDeleteTextures(1, &fonts_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiGlPainter::Init() {
    std::string error;
    if (!program_.Build(platform::kShaderHeader, kVertex, kFragment, error)) {
        Log::Error("the interface could not build its drawing program: {}", error);
        return false;
    }
    projection_ = program_.Location("uProjection");
    program_.Use();
    // A sampler uniform stays with its program, so unit 0 is set once here and not at each draw.
    glUniform1i(program_.Location("uTexture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The vertex array records this binding, so binding vao_ in Paint also brings back the index
    // buffer. The array buffer is not recorded that way, which is why PointAt binds it itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    PointAt(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void UiGlPainter::SetFonts(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    if (fonts_) glDeleteTextures(1, &fonts_);
    glGenTextures(1, &fonts_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fonts_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Through a pixel buffer: a texture filled straight from memory would wait for all queued.
    GLuint staging = 0;
    glGenBuffers(1, &staging);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, staging);
    platform::UploadWithoutWaiting(GL_PIXEL_UNPACK_BUFFER, pixels,
                                   static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // With an unpack buffer bound the last argument is an offset into it, so null means its start,
    // not missing pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glDeleteBuffers(1, &staging);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Lists built from now on carry this name; the previous texture has been deleted, so lists
    // made before must not be drawn.
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fonts_)));
}

void UiGlPainter::PointAt(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);  // a list's own call may have bound another
    // With ImGui's default 20-byte vertex, a first vertex of 100 puts the positions at byte 2000,
    // the texture coordinates at 2008 and the colours at 2016. The draw's indices then count from
    // that vertex.
    const size_t base = first * sizeof(ImDrawVert);
    const auto at = [base](size_t field) { return reinterpret_cast<const void*>(base + field); };
    constexpr auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

void UiGlPainter::SetState(const ImDrawData& data) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Coverage has its own factors so that drawing onto a cleared, transparent target leaves
    // colour multiplied by coverage: white at half alpha gives 0.5 in all four channels, the form
    // UiLayer's composite expects.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
#ifndef __EMSCRIPTEN__
    glDisable(GL_PRIMITIVE_RESTART);  // WebGL2 has none to turn off
#endif
    glViewport(0, 0, plan_.width(), plan_.height());
    // The lists' rectangle, top-left first, onto the whole framebuffer.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    // Top and bottom are swapped in the matrix because ImGui's y runs down: for a 1280 by 720
    // display at the origin, (0, 0) maps to (-1, 1) and (1280, 720) to (1, -1).
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    const float projection[4][4] = {
        {2.f / (r - l), 0.f, 0.f, 0.f},
        {0.f, 2.f / (t - b), 0.f, 0.f},
        {0.f, 0.f, -1.f, 0.f},
        {(r + l) / (l - r), (t + b) / (b - t), 0.f, 1.f},
    };
    program_.Use();
    glUniformMatrix4fv(projection_, 1, GL_FALSE, &projection[0][0]);
    // A sampler object left on the unit would override the texture's own filtering.
    glBindSampler(0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
}

void UiGlPainter::UploadVertices() {
    constexpr size_t kSize = sizeof(ImDrawVert);
    // The range runs from the first difference to the last, so two small changes far apart count
    // as one large one.
    const VertexRange changed =
        uploadedAny_ ? plan_.ChangedSince(uploaded_) : VertexRange{0, plan_.vertexCount()};
    if (uploadedAny_ && changed.empty()) return;
    plan_.CopyVertices(uploaded_, changed);
    const size_t bytes = (changed.end - changed.first) * kSize;
    // The limit is four pieces of 4096 bytes, 16384 in all, or 819 vertices of 20 bytes. Past it,
    // or when the vertices outgrow the storage, the whole buffer is renewed.
    if (!uploadedAny_ || uploaded_.size() > capacity_ || bytes > kPieces * kPiece) {
        platform::UploadWithoutWaiting(GL_ARRAY_BUFFER, uploaded_.data(), uploaded_.size() * kSize);
        capacity_ = uploaded_.size();
        uploadedAny_ = true;
        return;
    }
    // A counter or a fade changes a few vertices: those alone, in pieces GL's queue takes at once,
    // into the storage the buffer has.
    const auto* data = reinterpret_cast<const unsigned char*>(uploaded_.data());
    // 500 changed vertices of 20 bytes go up as pieces of 4096, 4096 and 1808 bytes.
    for (size_t at = changed.first * kSize, end = changed.end * kSize; at < end; at += kPiece) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at),
                        static_cast<GLsizeiptr>(std::min(kPiece, end - at)), data + at);
    }
}

void UiGlPainter::Prepare(const ImDrawData& data) {
    if (!vao_) return;
    plan_.Build(data);
    if (plan_.steps().empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    UploadVertices();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void UiGlPainter::Paint(const ImDrawData& data, bool prepared) {
    if (!vao_) return;
    // Built again even after Prepare, because a caller may have shortened the commands between
    // passes; `prepared` vouches for the vertices alone.
    plan_.Build(data);
    if (plan_.steps().empty()) return;
    SetState(data);
    if (!prepared || !uploadedAny_) UploadVertices();
    platform::UploadWithoutWaiting(GL_ELEMENT_ARRAY_BUFFER, plan_.indices().data(),
                                   plan_.indices().size() * sizeof(ImDrawIdx));
    // Attributes and textures are set again only when a draw needs others; a list's own call may
    // have changed anything, so after one both are set again.
    bool known = false;
    size_t pointed = 0;
    ImTextureID bound = nullptr;
    for (const UiDrawStep& step : plan_.steps()) {
        if (step.callback) {
            // This value is a marker and not the address of a function, so it has to be recognised
            // before the call below.
            if (step.callback == ImDrawCallback_ResetRenderState) {
                SetState(data);
            } else {
                step.callback(step.list, step.command);
            }
            known = false;
            continue;
        }
        if (!known || step.firstVertex != pointed) PointAt(pointed = step.firstVertex);
        if (!known || step.texture != bound) glBindTexture(GL_TEXTURE_2D, TextureName(bound = step.texture));
        known = true;
        glScissor(step.scissor.x, step.scissor.y, step.scissor.width, step.scissor.height);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.count), kIndexType,
                       reinterpret_cast<const void*>(step.firstIndex * sizeof(ImDrawIdx)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace eng
