/*
 * Turns a list of named models into pictures packed in one texture. FromList resolves the list's
 * names to meshes and materials; Build draws the usable models into a multisampled framebuffer,
 * one square cell apiece, resolves the sheet into texture_ and records the cells in cells_. Find
 * and ReadCell look names up in that map, so they yield nothing until Build has succeeded. GL
 * counts rows from the bottom while the pictures run from the top, so the row flips in Build and
 * ReadCell must agree.
 */
#include "engine/render/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include <nlohmann/json.hpp>
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaders.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"

namespace eng {

namespace {

constexpr int kSamples = 4;  // smooth edges against the transparent background

// The numbers must match the kShading tests in kMeshFragment. Sky shares the unlit code, and a
// value that no case returns for ends as 0, lit.
int ShadingCode(Shading s) {
    switch (s) {
        case Shading::Unlit:
        case Shading::Sky:
            return 1;
        case Shading::Gold:
            return 2;
        case Shading::Rainbow:
            return 3;
        case Shading::Lit:
            break;
    }
    return 0;
}

// A square orthographic view from three-quarters above that fits the mesh's own vertices snugly.
void FitView(const Mesh& mesh, Mat4& view, Mat4& projection, Vec3& eye) {
    const Vec3 center = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    // The box's diagonal; the floor keeps the eye apart from the centre for a mesh of a single
    // point, where lookAt would have no direction.
    const float reach = std::max(glm::length(mesh.boundsMax - mesh.boundsMin), 1e-3f);
    const Vec3 toEye = glm::normalize(Vec3(0.55f, 0.6f, 0.85f));
    // Distance does not change the size in an orthographic view. Two diagonals put the eye well
    // outside the box, and the shader also turns normals towards this point.
    eye = center + toEye * reach * 2.f;
    view = glm::lookAt(eye, center, Vec3(0.f, 1.f, 0.f));
    Vec3 lo(1e30f), hi(-1e30f);
    // Measured in view space from the vertices, because the corners of the turned box would
    // usually reach further than the mesh and shrink the picture.
    for (const MeshVertex& vertex : mesh.vertices) {
        const Vec3 v = Vec3(view * Vec4(vertex.position, 1.f));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const Vec2 mid((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    // The larger extent serves both axes, so nothing is stretched in the square cell. An extent of
    // 2 by 1 gives half = 1.06, a margin of 3% of the extent on either side.
    const float half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f * 1.06f;
    // The view looks down negative z, so the nearest vertex has the largest z. With z from -3 to
    // -1 and reach 2, near is 0.8 and far 3.2; the padding keeps a flat mesh from having no depth
    // range.
    projection = glm::ortho(mid.x - half, mid.x + half, mid.y - half, mid.y + half, -hi.z - reach * 0.1f,
                            -lo.z + reach * 0.1f);
}

}  // namespace

std::vector<IconModel> IconAtlas::FromList(const nlohmann::json& list, MeshLibrary& meshes,
                                           MaterialLibrary& materials) {
    std::vector<IconModel> models;
    if (!list.is_array()) return models;
    for (const auto& entry : list) {
        // Both keys must be known to exist before the lookups below, since operator[] on a const
        // json object may not be given a missing key.
        if (!entry.is_object() || !entry.contains("icon") || !entry.contains("mesh")) continue;
        if (!entry["icon"].is_string() || !entry["mesh"].is_string()) continue;
        IconModel m;
        m.name = entry["icon"].get<std::string>();
        // An entry whose mesh comes back null is still listed; Build is what drops it.
        m.mesh = meshes.Find(entry["mesh"].get<std::string>());
        if (entry.contains("material") && entry["material"].is_string())
            m.material = materials.Find(entry["material"].get<std::string>());
        models.push_back(std::move(m));
    }
    return models;
}

IconAtlas::~IconAtlas() {
    // The test spares an atlas that was never built a GL call, so that one needs no context.
    if (texture_) glDeleteTextures(1, &texture_);
}

bool IconAtlas::Build(const std::vector<IconModel>& models, std::string& error) {
    std::vector<const IconModel*> drawn;
    for (const IconModel& m : models)
        if (m.mesh && !m.mesh->indices.empty() && !cells_.count(m.name)) drawn.push_back(&m);
    // Nothing new to draw counts as success and makes no GL call.
    if (drawn.empty()) return true;

    GlProgram program;
    // Built without defines, the program takes normals from the surface's slope and the shading
    // from a uniform, so one program serves all materials. Failing here leaves no framebuffer or
    // texture to undo.
    if (!program.Build(gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, error)) return false;

    // The nearest grid to a square: 10 models give 4 columns and (10 + 3) / 4 = 3 rows, a sheet of
    // 512 by 384 pixels.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(drawn.size()))));
    const int rows = static_cast<int>((drawn.size() + columns - 1) / columns);
    size_ = {columns * kCell, rows * kCell};

    // What the window had bound, to give it back untouched.
    GLint oldDraw = 0, oldRead = 0, oldViewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &oldDraw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &oldRead);
    glGetIntegerv(GL_VIEWPORT, oldViewport);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND),
                    cull = glIsEnabled(GL_CULL_FACE), scissor = glIsEnabled(GL_SCISSOR_TEST);

    GLuint color = 0, depthBuffer = 0, samples = 0;
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, size_.x, size_.y);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    // Colour and depth need the same sample count, or the framebuffer is not complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glGenFramebuffers(1, &samples);
    glBindFramebuffer(GL_FRAMEBUFFER, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Only level 0 exists, and the default minifying filter expects mipmaps, without which the
    // texture could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint resolved = 0;
    glGenFramebuffers(1, &resolved);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (ok) {
        glBindFramebuffer(GL_FRAMEBUFFER, samples);
        // Scissoring would clip the clear as well as the drawing. Culling goes off too, as the
        // shader lights whichever side faces the eye.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        // The depth clear below also obeys this mask.
        glDepthMask(GL_TRUE);
        glViewport(0, 0, size_.x, size_.y);
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        program.Use();
        program.Set("uSunDirection", glm::normalize(Vec3(-0.35f, -0.8f, -0.5f)));
        program.Set("uSunColor", Vec3(1.f, 0.95f, 0.86f));
        program.Set("uAmbientSky", Vec3(0.55f, 0.6f, 0.68f));
        program.Set("uAmbientGround", Vec3(0.38f, 0.33f, 0.27f));
        program.Set("uFogColor", Vec3(0.f));
        // Zero density makes the fog factor exp2(0) = 1, so the surface colour comes through whole
        // and the fog colour has no effect.
        program.Set("uFogDensity", 0.f);
        program.Set("uTime", 0.f);
        // One placement for every vertex: the instance columns stay constant attributes.
        for (int c = 0; c < 4; ++c) {
            // Column c of the identity matrix, for attributes 2 to 5: c = 1 sets attribute 3 to
            // (0, 1, 0, 0). Their arrays are not enabled in the vao below, so the constants apply.
            Vec4 column(0.f);
            column[c] = 1.f;
            glVertexAttrib4f(2 + c, column.x, column.y, column.z, column.w);
        }
        const Material plain;
        GLuint vao = 0, buffers[2] = {0, 0};
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        glBindVertexArray(vao);
        // The vao remembers these two buffers, so the loop only refills their storage and the
        // attribute pointers stay good.
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
        for (size_t i = 0; i < drawn.size(); ++i) {
            const IconModel& m = *drawn[i];
            const Material& material = m.material ? *m.material : plain;
            const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            Cell cell;
            cell.x = column * kCell;
            // With 10 models, i = 5 falls in column 1, row 1 of 3: x = 128 and y = (3 - 1 - 1) *
            // 128 = 128.
            cell.y = (rows - 1 - row) * kCell;  // the first row at the top of the picture
            // uv0 takes the cell's upper edge, the larger v in GL: for that cell v runs from 256 /
            // 384 down to 128 / 384.
            cell.uv0 = {static_cast<float>(cell.x) / size_.x, static_cast<float>(cell.y + kCell) / size_.y};
            cell.uv1 = {static_cast<float>(cell.x + kCell) / size_.x, static_cast<float>(cell.y) / size_.y};
            // FitView keeps the mesh inside the clip volume, so the viewport alone holds it to its
            // cell. Cells do not overlap, which is why one depth clear serves them all.
            glViewport(cell.x, cell.y, kCell, kCell);
            Mat4 view, projection;
            Vec3 eye;
            FitView(*m.mesh, view, projection, eye);
            program.Set("uViewProjection", projection * view);
            program.Set("uCameraPosition", eye);
            // The material's alpha is replaced by 1; only the vertex colours can still make a
            // surface translucent in the picture.
            program.Set("uBaseColor", Vec4(Vec3(material.baseColor), 1.f));
            program.Set("uEmission", material.emission);
            program.Set("uGloss", material.gloss);
            program.Set("uShading", ShadingCode(material.shading));
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(m.mesh->vertices.size() * sizeof(MeshVertex)),
                         m.mesh->vertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(m.mesh->indices.size() * sizeof(uint32_t)),
                         m.mesh->indices.data(), GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m.mesh->indices.size()), GL_UNSIGNED_INT,
                           nullptr);
            // If a list repeats a name, both models are drawn but emplace keeps the first one's
            // cell.
            cells_.emplace(m.name, cell);
        }
        glBindVertexArray(0);
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vao);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, samples);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        // The blit averages the samples into the texture. A multisampled source requires both
        // rectangles to be the same size.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        error = "the icon framebuffer is not complete on this GL";
    }

    // Success and failure both pass through here. The texture outlives the framebuffer it was
    // attached to.
    glDeleteFramebuffers(1, &resolved);
    glDeleteFramebuffers(1, &samples);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depthBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(oldDraw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(oldRead));
    glViewport(oldViewport[0], oldViewport[1], oldViewport[2], oldViewport[3]);
    (depth ? glEnable : glDisable)(GL_DEPTH_TEST);
    (blend ? glEnable : glDisable)(GL_BLEND);
    (cull ? glEnable : glDisable)(GL_CULL_FACE);
    (scissor ? glEnable : glDisable)(GL_SCISSOR_TEST);
    glUseProgram(0);
    if (!ok) {
        // Back to the unbuilt state, so Find returns null and the destructor has nothing to
        // delete.
        cells_.clear();
        glDeleteTextures(1, &texture_);
        texture_ = 0;
        size_ = {0, 0};
    }
    return ok;
}

// The pointer leads into the map and survives later insertions, but not the clearing after a
// failed Build.
const IconAtlas::Cell* IconAtlas::Find(std::string_view name) const {
    auto it = cells_.find(std::string(name));
    return it == cells_.end() ? nullptr : &it->second;
}

std::vector<uint8_t> IconAtlas::ReadCell(std::string_view name) const {
    const Cell* cell = Find(name);
    if (!cell) return {};
    // Room for the whole sheet, since glGetTexImage cannot fetch part of a level; the cell is cut
    // out afterwards.
    std::vector<uint8_t> all(static_cast<size_t>(size_.x) * size_.y * 4);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // WebGL2 reads textures only through a framebuffer.
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
#else
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
#endif
    std::vector<uint8_t> out(static_cast<size_t>(kCell) * kCell * 4);
    for (int r = 0; r < kCell; ++r) {
        // Output row 0 is the cell's highest GL row. For a cell at (128, 128) in a sheet 512 wide
        // that is row 255, so from = (255 * 512 + 128) * 4 = 522752.
        const size_t from = (static_cast<size_t>(cell->y + kCell - 1 - r) * size_.x + cell->x) * 4;
        std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(from), kCell * 4,
                    out.begin() + static_cast<std::ptrdiff_t>(r) * kCell * 4);
    }
    return out;
}

}  // namespace eng
