#pragma once
// The OpenGL 3.3 core renderer. Each frame: the draw list (culled, grouped by mesh and material),
// then the passes: opaque groups, blob shadows (the crowds' painted on the ground), the sky behind
// everything, transparent groups far to near. Every group is one instanced draw; meshes go to the GPU once,
// the frame's placements in one upload. Needs the window's GL context to be current whenever it is used.
//
// A frame comes in two steps, so a window can work out the next frame while the driver still draws
// this one: Prepare does everything on the CPU (no GL), Submit uploads the frame's data first and
// then only queues drawing, so desktop Mesa's GL thread never makes the caller wait for the world
// (see GlUpload.h). Render does both at once.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowDecals.h"

namespace eng {

class RenderWorld;

class GlRenderer : public Renderer {
public:
    // Null, with the reason, when the programs do not build on this GL. World text uses `fontFile`;
    // without it text is left out.
    static std::unique_ptr<GlRenderer> Create(std::string& error, const std::string& fontFile = kDefaultFont);
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    ~GlRenderer() override;

    FrameStats Render(Scene& scene, const Camera* camera, glm::ivec2 pixels) override;
    // The CPU half of a frame: the draw list, placements, shadow pictures, text and lines. The scene
    // must not change between it and Submit.
    void Prepare(Scene& scene, const Camera* camera, glm::ivec2 pixels);
    // The GL half: uploads, then the passes. The driver is handed what it has so far every
    // kFlushTriangles of opaque groups, so software GL fills pixels while the rest is set up.
    FrameStats Submit();
    static constexpr size_t kFlushTriangles = 10000;
    // Small things take the fog per corner of their faces (false: per pixel, as large ones do; to
    // measure what it saves).
    bool cornerFog = true;
    const DrawList& drawList() const { return list_; }
    DrawList& drawList() { return list_; }

private:
    GlRenderer() = default;

    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei count = 0;
    };
    GpuMesh& Upload(const Mesh& mesh);
    void DrawBatches(const std::vector<DrawBatch*>& batches, size_t first);
    // The crowds' shadows: one quad per ground cell in view, its picture uploaded when it was
    // painted again (before any drawing, in UploadDecals).
    void PrepareDecals(const ViewParams& view);
    void UploadDecals();
    void DrawDecals();
    void DrawShadowDiscs();
    void DrawSky();
    // `largest`: the radius of the largest thing drawn with it (faces no bigger take the fog per corner).
    void SetMaterial(const Material& m, float largest = kSmallFacesRadius * 2.f);
    // World text and lines as streamed vertices (position, uv, colour), appended to stream_.
    void PrepareText(RenderWorld& world, const ViewParams& view);
    void PrepareLines(RenderWorld& world, const ViewParams& view);
    void DrawText();
    // Sets the program's view and fog and binds the streamed vertices.
    void UseStream(GlProgram& program);
    // A run of the streamed vertices: shadow quads, lines or text.
    struct StreamRun {
        GLint first = 0;
        GLsizei count = 0;
    };
    StreamRun Append(size_t before) const {
        return {static_cast<GLint>(before / 9), static_cast<GLsizei>((stream_.size() - before) / 9)};
    }

    // The mesh program in its variants: lit matte, lit glossy, unlit, gold, rainbow, and lit and unlit
    // matte for things of at most kSmallFacesRadius (the fog per corner: over faces that small it is
    // off by well under a hundredth).
    enum MeshVariant {
        kLitMatte,
        kLitGlossy,
        kUnlit,
        kGold,
        kRainbow,
        kLitMatteSmall,
        kUnlitSmall,
        kMeshVariants
    };
    static constexpr float kSmallFacesRadius = 6.f;
    MeshVariant VariantFor(const Material& m, float largest) const;
    void UseMesh(MeshVariant variant);
    std::array<GlProgram, kMeshVariants> mesh_;
    int meshInUse_ = -1;
    GlProgram sky_;
    GlProgram sun_;
    GlProgram text_;
    GlProgram line_;
    GlyphAtlas atlas_;
    GLuint atlasTexture_ = 0;
    unsigned atlasVersion_ = ~0u;
    GLuint textVao_ = 0;
    GLuint textBuffer_ = 0;
    std::vector<float> stream_;  // this frame's shadow quads, lines and text
    StreamRun decalRun_, lineRun_, textRun_;
    GLuint skyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<Mat4> staging_;
    std::vector<size_t> offsets_;  // each group's first placement in staging_
    size_t shadowOffset_ = 0;

    // What Prepare worked out for Submit.
    struct Frame {
        bool view = false;  // a camera and a target to draw from
        glm::ivec2 pixels{0};
        ViewParams viewParams;
        RenderWorld* world = nullptr;
        Vec3 fogColor{1.f};
        float fogDensity = 0.f;
        Vec3 ambientSky{1.f}, ambientGround{1.f};
        const Material* sky = nullptr;
    };
    Frame frame_;
    std::unordered_map<const Mesh*, GpuMesh> gpuMeshes_;
    DrawList list_;
    ShadowDecals decals_;
    std::vector<const ShadowDecal*> shownDecals_;  // this frame's in view
    struct DecalTexture {
        GLuint texture = 0;
        uint64_t version = 0;
        bool used = false;
    };
    std::unordered_map<int64_t, DecalTexture> decalTextures_;
    const Material* boundMaterial_ = nullptr;
    Vec3 sunDirection_{0.f, -1.f, 0.f};
    Vec3 sunColor_{1.f};
};

}  // namespace eng
