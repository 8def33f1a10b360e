/*
 * Turns a scene into one OpenGL frame in two steps. Prepare gathers instance matrices in staging_
 * and the text, line and crowd shadow quads in stream_, noting where each group or run begins.
 * Submit sends both buffers and then draws by those offsets, so list_ has to stay as it was
 * between the two. Meshes and shadow pictures are uploaded when first needed and cached. UseMesh
 * and SetMaterial skip repeated state through meshInUse_ and boundMaterial_, so code that binds
 * another program must put meshInUse_ back to -1 before the next mesh is drawn.
 */
#include "engine/render/GlRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/GlUpload.h"
#include "engine/render/FacetMesh.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/WorldLabel.h"

namespace eng {

namespace {

// The name under which the disc is kept among a world's meshes. DrawShadowDiscs adds it on first
// use, and Submit looks it up again for the triangle count.
constexpr const char* kShadowMesh = "(shadow)";

// A disc that is dark in the middle and fades out to its rim.
Mesh ShadowDisc() {
    Mesh m =
        primitives::Disc(ShadowBlob::kSides);  // soft-edged, so a few sides are enough and there are many
    // Vertex 0 is taken as the middle and gets full alpha; the rim vertices are just as white but
    // have alpha 0, so interpolation across each triangle makes the fade.
    for (size_t i = 0; i < m.vertices.size(); ++i) m.vertices[i].color = i == 0 ? 0xffffffffu : 0x00ffffffu;
    m.name = kShadowMesh;
    return m;
}

Vec3 Rgb(Vec4 c) {
    return Vec3(c);
}

}  // namespace

// When a program fails to build, returning null destroys the half-made renderer. Its destructor
// copes with that, since the GL delete calls ignore names that are still 0.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error, const std::string& fontFile) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // The position in this table is the MeshVariant value, so the two orders have to change
    // together: entry 3, {2, false}, becomes kGold. The small variants follow kRainbow in the enum
    // and are built separately below.
    const std::pair<int, bool> variants[kLitMatteSmall] = {
        {0, false}, {0, true}, {1, false}, {2, false}, {3, true}};
    const std::string vertex = gl_shaders::MeshVertexVariant(true);
    for (int v = 0; v < kLitMatteSmall; ++v) {
        const std::string fragment =
            gl_shaders::MeshFragmentVariant(variants[v].first, variants[v].second, true);
        if (!r->mesh_[static_cast<size_t>(v)].Build(vertex.c_str(), fragment.c_str(), error)) {
            return nullptr;
        }
    }
    const std::string small = gl_shaders::SmallFacesFragment();
    // Both small variants share one fragment source and differ only in the vertex source, where
    // the last argument is true for the unlit one.
    for (const MeshVariant v : {kLitMatteSmall, kUnlitSmall}) {
        const std::string vertex = gl_shaders::MeshVertexVariant(true, true, v == kUnlitSmall);
        if (!r->mesh_[static_cast<size_t>(v)].Build(vertex.c_str(), small.c_str(), error)) return nullptr;
    }
    if (!r->sky_.Build(gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, error)) return nullptr;
    if (!r->sun_.Build(gl_shaders::kSunVertex, gl_shaders::kSunFragment, error)) return nullptr;
    if (!r->text_.Build(gl_shaders::kTextVertex, gl_shaders::kTextFragment, error)) return nullptr;
    if (!r->line_.Build(gl_shaders::kTextVertex, gl_shaders::kLineFragment, error)) return nullptr;
    // Stays without attributes: the sky and the sun are drawn from no buffer, but a core profile
    // still demands a bound vertex array for any draw.
    glGenVertexArrays(1, &r->skyVao_);
    glGenBuffers(1, &r->instanceBuffer_);
    r->atlas_.Open(fontFile);
    glGenTextures(1, &r->atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, r->atlasTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only reserves the storage. Submit fills it once there is text to show and the atlas version
    // differs from atlasVersion_.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenVertexArrays(1, &r->textVao_);
    glBindVertexArray(r->textVao_);
    glGenBuffers(1, &r->textBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, r->textBuffer_);
    // A streamed vertex is nine floats: position at byte 0, uv at 12, colour at 20, 36 bytes in
    // all. The functions that write stream_ and the division by 9 in Append depend on the same
    // layout.
    constexpr GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return r;
}

// The body runs before the GlProgram members are destroyed, so the program in use is released
// before any of them is deleted.
GlRenderer::~GlRenderer() {
    // None of its programs stays in use once deleted: whoever saves and restores the program in
    // use would otherwise restore a name that no longer exists.
    glUseProgram(0);
    for (auto& [mesh, gpu] : gpuMeshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteBuffers(1, &gpu.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &textBuffer_);
    glDeleteVertexArrays(1, &textVao_);
    glDeleteTextures(1, &atlasTexture_);
    for (auto& [key, decal] : decalTextures_) glDeleteTextures(1, &decal.texture);
}

// Cached by the mesh's address: the first call builds the buffers and later calls return the same
// entry, without looking at the mesh's contents again. The returned reference survives later
// insertions, because unordered_map does not move its elements.
GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
    auto it = gpuMeshes_.find(&mesh);
    if (it != gpuMeshes_.end()) return it->second;
    GpuMesh g;
    const FacetMesh facets = FacetMesh::From(mesh);
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(facets.vertices.size() * sizeof(FacetVertex)),
                 facets.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FacetVertex),
                          reinterpret_cast<const void*>(offsetof(FacetVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FacetVertex),
                          reinterpret_cast<const void*>(offsetof(FacetVertex, color)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, sizeof(FacetVertex),
                          reinterpret_cast<const void*>(offsetof(FacetVertex, normal)));
    glGenBuffers(1, &g.indices);
    // The index buffer binding is stored in the vertex array, so it has to happen while g.vao is
    // bound; DrawBatches then needs to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(facets.indices.size() * sizeof(uint32_t)),
                 facets.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Attributes 2 to 5 take the four columns of the placement matrix, and divisor 1 advances them
    // once per instance instead of once per vertex. Their pointers are left to the draw calls,
    // since the offset into the instance buffer differs by group and frame.
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(2 + c);
        glVertexAttribDivisor(2 + c, 1);
    }
    g.count = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(0);
    return gpuMeshes_.emplace(&mesh, g).first->second;
}

// Only unlit and matte lit materials have a small variant; gold, rainbow and glossy ones ignore
// the size. With cornerFog on, a matte lit group whose largest is 6 gets kLitMatteSmall, and one
// with 6.1 gets kLitMatte.
GlRenderer::MeshVariant GlRenderer::VariantFor(const Material& m, float largest) const {
    const bool small = cornerFog && largest <= kSmallFacesRadius;
    switch (m.shading) {
        case Shading::Unlit:
        case Shading::Sky:
            return small ? kUnlitSmall : kUnlit;
        case Shading::Gold:
            return kGold;
        case Shading::Rainbow:
            return kRainbow;
        case Shading::Lit:
            break;
    }
    if (m.gloss > 0.f) return kLitGlossy;
    return small ? kLitMatteSmall : kLitMatte;
}

void GlRenderer::UseMesh(MeshVariant variant) {
    if (meshInUse_ == variant) return;
    meshInUse_ = variant;
    // Uniform values belong to a program, so after a switch the new one may hold another
    // material's values. Forgetting the material makes SetMaterial send them again.
    boundMaterial_ = nullptr;
    mesh_[static_cast<size_t>(variant)].Use();
}

void GlRenderer::SetMaterial(const Material& m, float largest) {
    const MeshVariant variant = VariantFor(m, largest);
    UseMesh(variant);
    // Materials are compared by address, so a run of groups with the same material and variant
    // sends its uniforms once. This has to come after UseMesh, which clears boundMaterial_ when
    // the program changes.
    if (boundMaterial_ == &m) return;
    boundMaterial_ = &m;
    GlProgram& program = mesh_[static_cast<size_t>(variant)];
    program.Set("uBaseColor", m.baseColor);
    program.Set("uEmission", m.emission);
    program.Set("uGloss", m.gloss);
}

// `first` is the place in offsets_ of this list's first group: 0 for the opaque list, the number
// of opaque groups for the transparent one. The lists must therefore be in the same order as when
// Prepare filled offsets_.
void GlRenderer::DrawBatches(const std::vector<DrawBatch*>& batches, size_t first) {
    size_t unflushed = 0;
    for (size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& b = *batches[i];
        GpuMesh& g = Upload(*b.mesh);
        SetMaterial(*b.material, b.largest);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const size_t base = offsets_[first + i] * sizeof(Mat4);
        // OpenGL 3.3 has no base instance for draws, so the start of the group is put into the
        // attribute pointers instead. A group starting at placement 10 has base 640, and its
        // columns lie at 640, 656, 672 and 688. The pointers take the buffer bound at this moment,
        // hence the glBindBuffer above.
        for (int c = 0; c < 4; ++c) {
            glVertexAttribPointer(
                2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                reinterpret_cast<const void*>(base + sizeof(Vec4) * static_cast<size_t>(c)));
        }
        glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        // Counts triangles over all instances and starts again from 0 after a flush: with groups
        // of 4000 triangles, the third brings the sum to 12000 and flushes.
        unflushed += b.instances.size() * b.mesh->triangleCount();
        if (unflushed >= kFlushTriangles) {
            glFlush();
            unflushed = 0;
        }
    }
}

FrameStats GlRenderer::Render(Scene& scene, const Camera* camera, glm::ivec2 pixels) {
    Prepare(scene, camera, pixels);
    return Submit();
}

void GlRenderer::Prepare(Scene& scene, const Camera* camera, glm::ivec2 pixels) {
    RenderWorld& world = RenderWorld::Of(scene);
    const RenderSettings* settings = world.settings();
    const RenderSettings defaults;
    const RenderSettings& s = settings ? *settings : defaults;
    frame_ = {};
    frame_.world = &world;
    frame_.pixels = pixels;
    frame_.fogColor = Rgb(s.fogColor);
    frame_.fogDensity = s.fogDensity;
    frame_.ambientSky = Rgb(s.ambientSkyColor) * s.ambientIntensity;
    frame_.ambientGround = Rgb(s.ambientGroundColor) * s.ambientIntensity;
    frame_.sky = world.materials().Find(settings ? settings->skyMaterial.name() : "Materials/Sky");
    // The fog colour and pixel size are already stored, because Submit still clears the target
    // with them. With view left false it draws nothing, so the lists kept from an earlier frame
    // are not used.
    if (!camera || pixels.x <= 0 || pixels.y <= 0) return;
    frame_.view = true;
    frame_.viewParams =
        ViewParams::FromCamera(*camera, static_cast<float>(pixels.x) / static_cast<float>(pixels.y));
    const ViewParams& view = frame_.viewParams;
    list_.Build(world, view);

    if (const Light* sun = world.sun()) {
        sunDirection_ = glm::normalize(sun->transform().forward());
        sunColor_ = Rgb(sun->color) * sun->intensity;
    } else {
        // Without a sun the scene is lit by plain white light falling at a slant.
        sunDirection_ = glm::normalize(Vec3{0.3f, -1.f, 0.5f});
        sunColor_ = Vec3{1.f};
    }

    // All placements of the frame in one upload: opaque groups, then transparent, then shadows.
    staging_.clear();
    offsets_.clear();
    // offsets_ runs on across both lists. Opaque groups of 10, 4 and 6 placements get offsets 0,
    // 10 and 14, and the first transparent group is entry 3 with offset 20.
    for (const auto* list : {&list_.opaque(), &list_.transparent()}) {
        for (const DrawBatch* b : *list) {
            offsets_.push_back(staging_.size());
            staging_.insert(staging_.end(), b->instances.begin(), b->instances.end());
        }
    }
    // The blobs are drawn in a single call, so one offset is enough and they get no entries in
    // offsets_.
    shadowOffset_ = staging_.size();
    for (const ShadowBlob& blob : list_.shadows()) {
        // The scale applies before the translation, so the small lift is not scaled. A blob of
        // radius 0.5 gets scale 1 on x and z.
        staging_.push_back(glm::scale(glm::translate(Mat4(1.f), blob.position + Vec3{0.f, 0.015f, 0.f}),
                                      Vec3{blob.radius * 2.f, 1.f, blob.radius * 2.f}));
    }
    // Must come before the three calls below: each appends to stream_ and remembers its run as a
    // start and a count. PrepareDecals also needs list_ to be built already.
    stream_.clear();
    PrepareDecals(view);
    PrepareLines(world, view);
    PrepareText(world, view);
}

FrameStats GlRenderer::Submit() {
    glViewport(0, 0, frame_.pixels.x, frame_.pixels.y);
    glClearColor(frame_.fogColor.r, frame_.fogColor.g, frame_.fogColor.b, 1.f);
    // glClear obeys the depth mask, so depth would keep its old values if writing were still off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!frame_.view) return {};
    RenderWorld& world = *frame_.world;
    const ViewParams& view = frame_.viewParams;

    // Every upload before the first draw: whatever still makes the driver's thread catch up then
    // (texture pictures) finds it idle, not in the middle of the world.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    platform::UploadWithoutWaiting(GL_ARRAY_BUFFER, staging_.data(), staging_.size() * sizeof(Mat4));
    glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
    platform::UploadWithoutWaiting(GL_ARRAY_BUFFER, stream_.data(), stream_.size() * sizeof(float));
    UploadDecals();
    // The whole atlas is sent again when its version has moved on. In a frame without text the old
    // version is kept, so the upload is only put off until text appears.
    if (textRun_.count > 0 && atlasVersion_ != atlas_.version()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        // The rows are single bytes without padding; the default alignment of 4 would misread any
        // width that is not a multiple of four.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED,
                        GL_UNSIGNED_BYTE, atlas_.pixels().data());
        atlasVersion_ = atlas_.version();
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Our view mirrors Z, which turns outward faces clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // Each program keeps its own uniforms, so the frame's values go to every variant. A uniform
    // that a variant lacks has location -1, which GL silently ignores.
    for (GlProgram& program : mesh_) {
        program.Use();
        program.Set("uViewProjection", view.viewProjection);
        program.Set("uSunDirection", sunDirection_);
        program.Set("uSunColor", sunColor_);
        program.Set("uAmbientSky", frame_.ambientSky);
        program.Set("uAmbientGround", frame_.ambientGround);
        program.Set("uFogColor", frame_.fogColor);
        program.Set("uFogDensity", frame_.fogDensity);
        program.Set("uCameraPosition", view.cameraPosition);
        program.Set("uTime", Time::unscaledTime());
    }
    // The loop has left its last program in use without UseMesh knowing. The reset forces a real
    // switch on the first group, which also sends materials again that were changed since the last
    // frame.
    meshInUse_ = -1;

    DrawBatches(list_.opaque(), 0);
    glFlush();  // their pixels filled while the shadows, the sky and the rest are set up

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows are tested against the opaque depth but do not write their own, so overlapping ones
    // blend instead of hiding each other.
    glDepthMask(GL_FALSE);
    if (!list_.shadows().empty()) DrawShadowDiscs();
    DrawDecals();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    DrawSky();

    // DrawSky has switched blending off and depth writing on, so both are set again here; the
    // blend function is still the alpha one, which DrawSky puts back after the sun.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The sky programs have replaced the mesh program since the last group.
    meshInUse_ = -1;
    DrawBatches(list_.transparent(), list_.opaque().size());
    if (lineRun_.count > 0) {
        line_.Use();
        UseStream(line_);
        glDisable(GL_CULL_FACE);
        glDrawArrays(GL_TRIANGLES, lineRun_.first, lineRun_.count);
        glEnable(GL_CULL_FACE);
    }
    DrawText();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    // The list's own counts leave out what was streamed and the shadows, which are added here. A
    // line run of 12 vertices adds one draw call and 4 triangles.
    FrameStats stats = list_.stats();
    for (const StreamRun& run : {lineRun_, textRun_}) {
        if (run.count == 0) continue;
        ++stats.drawCalls;
        stats.triangles += static_cast<size_t>(run.count) / 3;
    }
    if (!list_.shadows().empty()) {
        ++stats.drawCalls;
        // The lookup relies on DrawShadowDiscs having run earlier in this call, since that is
        // where the disc is added.
        stats.triangles += list_.shadows().size() * world.meshes().Existing(kShadowMesh)->triangleCount();
    }
    stats.drawCalls += shownDecals_.size();
    stats.triangles += shownDecals_.size() * 2;
    return stats;
}

void GlRenderer::DrawShadowDiscs() {
    // Static because SetMaterial keeps its address in boundMaterial_ and compares against it
    // later.
    static const Material shadow = [] {
        Material m;
        m.name = kShadowMesh;
        m.baseColor = {0.08f, 0.06f, 0.04f, 0.42f};
        m.shading = Shading::Unlit;
        return m;
    }();
    RenderWorld& world = *frame_.world;
    const Mesh* disc = world.meshes().Existing(kShadowMesh);
    if (!disc) disc = &world.meshes().Add(ShadowDisc());
    GpuMesh& g = Upload(*disc);
    // The default size is twice kSmallFacesRadius, so the discs use the plain unlit variant
    // whatever cornerFog says.
    SetMaterial(shadow);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs slightly towards the viewer in depth, so the ground just beneath them does
    // not win the depth test in patches.
    glPolygonOffset(-1.f, -1.f);
    for (int c = 0; c < 4; ++c) {
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<const void*>(shadowOffset_ * sizeof(Mat4) +
                                                            sizeof(Vec4) * static_cast<size_t>(c)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(list_.shadows().size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::PrepareText(RenderWorld& world, const ViewParams& view) {
    const size_t before = stream_.size();
    textRun_ = {};
    if (!atlas_.ok() || world.labels().empty()) return;
    const Vec3 cameraRight = view.cameraRotation * kRight;
    const Vec3 cameraUp = view.cameraRotation * kUp;
    // Text on the ground is turned to the camera's heading, so it always reads from where it is seen.
    Vec3 flatUp = view.cameraRotation * kForward;
    flatUp.y = 0.f;
    // Looking straight up or down leaves no horizontal heading to normalise, so a fixed one is
    // used.
    flatUp = glm::length(flatUp) > 1e-4f ? glm::normalize(flatUp) : kForward;
    const Vec3 flatRight = glm::cross(kUp, flatUp);
    // Appends one glyph as two triangles, six vertices or 54 floats. `right` and `up` already
    // carry the line height, so glyph bounds are in units of that height. The lower corners take
    // uvMax.y, because v grows downwards in the atlas.
    auto quad = [this](Vec3 o, Vec3 right, Vec3 up, const PlacedGlyph& g, Vec4 c) {
        const Vec3 corners[4] = {o + right * g.min.x + up * g.min.y, o + right * g.max.x + up * g.min.y,
                                 o + right * g.max.x + up * g.max.y, o + right * g.min.x + up * g.max.y};
        const Vec2 uvs[4] = {
            {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            stream_.insert(stream_.end(), {corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, c.r,
                                           c.g, c.b, c.a});
        }
    };
    for (const WorldLabel* label : world.labels()) {
        if (!label->gameObject().activeInHierarchy()) continue;
        const std::string text = label->shownText();
        if (text.empty()) continue;
        if (label->fade <= 0.f) continue;
        const Vec3 at = label->transform().position();
        const float depth = glm::dot(at - view.cameraPosition, view.cameraRotation * kForward);
        const float height = label->LineHeightAt(depth, view.pixelsPerUnit, view.screenSize.y);
        // A rough sphere of one line height per byte of text: 8 bytes at height 0.5 are tested
        // with radius 4.
        if (!view.frustum.Intersects(at, height * static_cast<float>(text.size()))) continue;
        const Vec3 right = (label->faceCamera ? cameraRight : flatRight) * height;
        const Vec3 up = (label->faceCamera ? cameraUp : flatUp) * height;
        const Vec3 lift = label->faceCamera ? Vec3{0.f} : Vec3{0.f, 0.03f, 0.f};
        const Vec3 shadowShift = label->faceCamera
                                     ? (right - up) * 0.04f - view.cameraRotation * kForward * 0.01f
                                     : (right - up) * 0.05f;
        const auto glyphs = atlas_.Layout(text);
        const Vec4 shadow{Vec3(label->shadowColor), label->shadowColor.a * label->fade};
        const Vec4 color{Vec3(label->color), label->color.a * label->fade};
        // Depth is not written while text is drawn, so the order in the stream decides what lies
        // on top: the shadow glyphs of a label go first, its coloured ones after. On the ground
        // the coloured ones also lie higher, at 0.039 against 0.03.
        for (const PlacedGlyph& g : glyphs) quad(at + lift + shadowShift, right, up, g, shadow);
        for (const PlacedGlyph& g : glyphs) quad(at + lift * 1.3f, right, up, g, color);
    }
    textRun_ = Append(before);
}

void GlRenderer::DrawText() {
    if (textRun_.count == 0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    text_.Use();
    text_.Set("uAtlas", 0);
    UseStream(text_);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A stronger pull than the -1 of the shadows, so text on the ground stays in front of it.
    glPolygonOffset(-2.f, -2.f);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, textRun_.first, textRun_.count);
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Leaves pointers into decals_ in shownDecals_, which hold until the next Build. DrawDecals counts
// on the quads being streamed in exactly that order.
void GlRenderer::PrepareDecals(const ViewParams& view) {
    decals_.Build(list_.crowdShadows());
    const size_t before = stream_.size();
    constexpr float kLift = 0.015f;  // as the single discs
    constexpr Vec4 kShade{0.08f, 0.06f, 0.04f, 1.f};
    // Every cell of a crowd keeps its picture; those out of view are not drawn.
    shownDecals_.clear();
    for (const ShadowDecal& d : decals_.decals()) {
        const Vec2 middle = (d.min + d.max) * 0.5f;
        // The sphere around a cell has half its diagonal as radius: a cell of 4 by 4 gives about
        // 2.83.
        if (view.frustum.Intersects(Vec3{middle.x, 0.f, middle.y}, glm::length(d.max - d.min) * 0.5f))
            shownDecals_.push_back(&d);
    }
    for (const ShadowDecal* shown : shownDecals_) {
        const ShadowDecal& d = *shown;
        const Vec3 corners[4] = {{d.min.x, kLift, d.min.y},
                                 {d.max.x, kLift, d.min.y},
                                 {d.max.x, kLift, d.max.y},
                                 {d.min.x, kLift, d.max.y}};
        const Vec2 uvs[4] = {
            {d.uvMin.x, d.uvMin.y}, {d.uvMax.x, d.uvMin.y}, {d.uvMax.x, d.uvMax.y}, {d.uvMin.x, d.uvMax.y}};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            stream_.insert(stream_.end(), {corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y,
                                           kShade.r, kShade.g, kShade.b, kShade.a});
        }
    }
    decalRun_ = Append(before);
}

void GlRenderer::UploadDecals() {
    // Marks the textures of all current cells, then deletes the unmarked ones at the end. A cell
    // out of view thus keeps its texture, but a newer picture is uploaded only once it is shown.
    for (auto& [key, decal] : decalTextures_) decal.used = false;
    for (const ShadowDecal& d : decals_.decals()) {
        if (const auto it = decalTextures_.find(d.key); it != decalTextures_.end()) it->second.used = true;
    }
    for (const ShadowDecal* shown : shownDecals_) {
        const ShadowDecal& d = *shown;
        DecalTexture& t = decalTextures_[d.key];
        t.used = true;
        if (!t.texture) {
            glGenTextures(1, &t.texture);
            glBindTexture(GL_TEXTURE_2D, t.texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ShadowDecals::kPixels, ShadowDecals::kPixels, 0, GL_RED,
                         GL_UNSIGNED_BYTE, nullptr);
        } else if (t.version != d.version) {
            glBindTexture(GL_TEXTURE_2D, t.texture);
        }
        // A fresh entry has version 0, so a new texture is filled here in the same pass unless the
        // cell's version is 0 too.
        if (t.version != d.version) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, ShadowDecals::kPixels, ShadowDecals::kPixels, GL_RED,
                            GL_UNSIGNED_BYTE, d.pixels->data());
            t.version = d.version;
        }
    }
    for (auto it = decalTextures_.begin(); it != decalTextures_.end();) {
        if (it->second.used) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        // erase returns the next entry, so the loop must not advance the iterator itself.
        it = decalTextures_.erase(it);
    }
}

void GlRenderer::DrawDecals() {
    if (decalRun_.count == 0) return;
    text_.Use();
    text_.Set("uAtlas", 0);
    UseStream(text_);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -1.f);
    // Each cell has its own texture and so its own draw of six vertices: the third one starts 12
    // vertices after the run's first.
    GLint first = decalRun_.first;
    for (const ShadowDecal* shown : shownDecals_) {
        glBindTexture(GL_TEXTURE_2D, decalTextures_[shown->key].texture);
        glDrawArrays(GL_TRIANGLES, first, 6);
        first += 6;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    // The text program is now in use. The early return above changes no program and needs no
    // reset.
    meshInUse_ = -1;
}

// The program must already be in use, because glUniform writes to the current one.
void GlRenderer::UseStream(GlProgram& program) {
    const ViewParams& view = frame_.viewParams;
    program.Set("uViewProjection", view.viewProjection);
    program.Set("uFogColor", frame_.fogColor);
    program.Set("uFogDensity", frame_.fogDensity);
    program.Set("uCameraPosition", view.cameraPosition);
    glBindVertexArray(textVao_);
}

void GlRenderer::PrepareLines(RenderWorld& world, const ViewParams& view) {
    const size_t before = stream_.size();
    lineRun_ = {};
    if (world.lines().empty()) return;
    auto vertex = [this](Vec3 p, float u, float v, Vec4 c) {
        stream_.insert(stream_.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
    };
    for (const LineRenderer* line : world.lines()) {
        if (!line->gameObject().activeInHierarchy() || line->points.size() < 2) continue;
        const Material& m = world.materials().Resolve(line->material.name());
        // The lower limit keeps the divisions below away from zero.
        const float repeat = std::max(line->patternLength, 0.01f);
        // Distance covered so far, so the pattern runs on across the points. With patternLength 2
        // and segments of 3 and 1, u goes from 0 to 1.5 and then from 1.5 to 2, plus
        // textureOffset.
        float along = 0.f;
        for (size_t i = 0; i + 1 < line->points.size(); ++i) {
            const Vec3 a = line->points[i], b = line->points[i + 1];
            const float length = glm::length(b - a);
            // Points that nearly coincide have no usable direction, and dividing by their distance
            // could give infinities.
            if (length < 1e-4f) continue;
            // The band lies across the line and faces the camera as well as it can.
            const Vec3 dir = (b - a) / length;
            Vec3 side = glm::cross(dir, view.cameraPosition - (a + b) * 0.5f);
            // The cross product vanishes when the camera looks along the segment; the x axis then
            // serves as the side. Either way the band reaches half the width to each side.
            side = glm::length(side) > 1e-5f ? glm::normalize(side) * (line->width * 0.5f)
                                             : Vec3{line->width * 0.5f, 0, 0};
            const float u0 = along / repeat + line->textureOffset,
                        u1 = (along + length) / repeat + line->textureOffset;
            vertex(a - side, u0, 0.f, m.baseColor);
            vertex(b - side, u1, 0.f, m.baseColor);
            vertex(b + side, u1, 1.f, m.baseColor);
            vertex(a - side, u0, 0.f, m.baseColor);
            vertex(b + side, u1, 1.f, m.baseColor);
            vertex(a + side, u0, 1.f, m.baseColor);
            along += length;
        }
    }
    lineRun_ = Append(before);
}

void GlRenderer::DrawSky() {
    const ViewParams& view = frame_.viewParams;
    const Material fallback;
    // Prepare may have found no sky material; a default one then takes its place.
    const Material& m = frame_.sky ? *frame_.sky : fallback;
    sky_.Use();
    sky_.Set("uInverseViewProjection", glm::inverse(view.viewProjection));
    sky_.Set("uCameraPosition", view.cameraPosition);
    sky_.Set("uFogColor", m.GetColor("_FogColor", Vec4{0.85f, 0.88f, 0.9f, 1.f}));
    sky_.Set("uNightColor", m.GetColor("_NightColor", Vec4{0.1f, 0.1f, 0.3f, 1.f}));
    sky_.Set("uFogPower", m.GetFloat("_FogPower", 3.f));
    sky_.Set("uDayBlend", m.GetFloat("_DayBlendFactor", 1.f));
    sky_.Set("uDayTop", Rgb(m.GetColor("_DayColor", Vec4{0.36f, 0.6f, 0.9f, 1.f})));
    sky_.Set("uDayHorizon", Rgb(m.GetColor("_HorizonColor", Vec4{0.75f, 0.86f, 0.95f, 1.f})));
    sky_.Set("uSunDirection", sunDirection_);
    sky_.Set("uSunColor", sunColor_);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUniform2i(sky_.Location("uGrid"), gl_shaders::kSkyColumns, gl_shaders::kSkyRows);
    glBindVertexArray(skyVao_);
    // Six vertices for each grid cell, with no vertex data behind them: a grid of 4 by 3 would
    // draw 72.
    glDrawArrays(GL_TRIANGLES, 0, gl_shaders::kSkyColumns * gl_shaders::kSkyRows * 6);
    const float day = m.GetFloat("_DayBlendFactor", 1.f);
    if (day > 0.f) {
        sun_.Use();
        sun_.Set("uViewProjection", view.viewProjection);
        sun_.Set("uSunDirection", sunDirection_);
        sun_.Set("uSunColor", sunColor_);
        sun_.Set("uDayBlend", day);
        sun_.Set("uHalfWidth", gl_shaders::kSunQuadHalfWidth);
        glEnable(GL_BLEND);
        // Adds the sun's colour to the sky already there, so it can only brighten it. The alpha
        // function has to be put back afterwards, because Submit enables blending for the
        // transparent groups without setting it.
        glBlendFunc(GL_ONE, GL_ONE);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_BLEND);
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

}  // namespace eng
