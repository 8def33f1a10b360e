#pragma once
// The OpenGL 3.3 core renderer. Each frame: the draw list (culled, grouped by mesh and material),
// then the passes: opaque groups, blob shadows (the crowds' painted on the ground), the sky behind
// everything, transparent groups far to near. Every group is one instanced draw; meshes go to the GPU once,
// the frame's placements in one upload. Needs the window's GL context to be current whenever it is used.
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
    void DrawBatches(const std::vector<DrawBatch*>& batches, const std::vector<size_t>& offsets,
                     size_t first);
    void DrawShadows(RenderWorld& world);
    // The crowds' shadows: one quad per ground cell, its picture uploaded when it was painted again.
    size_t DrawDecals(RenderWorld& world, const ViewParams& view);
    void DrawSky(RenderWorld& world, const ViewParams& view);
    // `largest`: the radius of the largest thing drawn with it (faces no bigger take the fog per corner).
    void SetMaterial(const Material& m, float largest = kSmallFacesRadius * 2.f);
    void DrawText(RenderWorld& world, const ViewParams& view);
    void DrawLines(RenderWorld& world, const ViewParams& view);
    // Draws the streamed vertices (position, uv, colour) with the program's view and fog set; returns
    // the triangles drawn. Text and lines share the buffer.
    size_t DrawStreamed(GlProgram& program, RenderWorld& world, const ViewParams& view);
    // Sets the program's view and fog and uploads the streamed vertices; returns how many there are.
    GLsizei Stream(GlProgram& program, RenderWorld& world, const ViewParams& view);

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
    GlProgram text_;
    GlProgram line_;
    size_t lineTriangles_ = 0;
    GlyphAtlas atlas_;
    GLuint atlasTexture_ = 0;
    unsigned atlasVersion_ = ~0u;
    GLuint textVao_ = 0;
    GLuint textBuffer_ = 0;
    std::vector<float> textVertices_;
    size_t textTriangles_ = 0;
    GLuint skyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<Mat4> staging_;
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
