#pragma once
// One frame's meshes, gathered from the render world: every enabled mesh renderer on an active
// object that lies in the camera's view, grouped by (mesh, material) with one placement per
// instance, so each group is one instanced draw. The GL and the null renderer share it.
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Frustum.h"
#include "engine/render/ShadowBlob.h"

namespace eng {

class Camera;
class RenderWorld;
struct DrawRecord;
struct Material;
struct Mesh;

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<Mat4> instances;
    float sortDistance = 0.f;  // transparent batches: the farthest instance, drawn first
    float nearest = 0.f;       // opaque batches: the distance of the nearest instance, drawn first
    float largest = 0.f;       // the radius of the largest instance, in the world
};

// What keeps a crowded frame cheap on software GL.
struct DrawLimits {
    // What a frame may cost, counted as triangles plus kInstanceCost per drawn instance (software
    // GL spends about that much on setting up each one). Over it, the three sizes of the view are raised
    // together for the members of crowds (below), by up to kMaxDetailScale, until the frame fits:
    // the smallest of the many lose detail first, and the one-of-a-kind never. Zero means no limit.
    size_t budget = 70000;
    static constexpr size_t kInstanceCost = 4;
    static constexpr float kMaxDetailScale = 8.f;
    // A crowd: a mesh in view this many times or more (a planted field). A crowd member is left out
    // when nearer members of crowds already stand over all of its part of the screen at least
    // kHidingDepth deep, each counted as kCrowdFill of a layer (foliage is not solid), so the rows
    // behind a dense field cost nothing. Only crowds hide and are hidden.
    static constexpr size_t kCrowd = 64;
    static constexpr float kCrowdFill = 0.5f;
    static constexpr float kHidingDepth = 1.5f;
    bool hideCrowded = true;
};

struct ViewParams {
    Mat4 view{1.f};
    Mat4 projection{1.f};
    Mat4 viewProjection{1.f};
    Vec3 cameraPosition{0.f};
    Quat cameraRotation{1.f, 0.f, 0.f, 0.f};
    float nearClip = 0.1f;
    // Pixels per world unit at distance 1 (for how big something looks); below how many pixels of
    // radius a mesh is drawn with its simpler version, with its simplest one, and not at all; and
    // below which a one-of-a-kind loses its blob shadow. A handful of faces still holds the outline
    // of something 12 pixels across, and there the crowds' faces cost the most.
    float pixelsPerUnit = 600.f;
    float lodPixels = 10.f;
    float distantPixels = 6.f;
    float minPixels = 1.f;
    float shadowPixels = 4.f;
    Vec2 screenSize{1280.f, 720.f};
    Frustum frustum;

    static ViewParams FromCamera(const Camera& camera, float aspect);
};

class DrawList {
public:
    void Build(RenderWorld& world, const ViewParams& view);

    DrawLimits limits;

    // Opaque groups first, the one with the nearest instance first and each with its instances near
    // to far, so what stands in front hides the rest before it is shaded; then the transparent
    // groups far to near.
    const std::vector<DrawBatch*>& opaque() const { return opaque_; }
    const std::vector<DrawBatch*>& transparent() const { return transparent_; }
    // Blob shadows of the one-of-a-kind, one disc each, and of the crowds' members (all of them,
    // drawn, hidden or out of view), painted on the ground together (ShadowDecals).
    const std::vector<ShadowBlob>& shadows() const { return shadows_; }
    const std::vector<ShadowBlob>& crowdShadows() const { return crowdShadows_; }
    // Draw calls and triangles are those of the mesh groups.
    const FrameStats& stats() const { return stats_; }
    // How much the level-of-detail sizes were raised to keep the last frame in its budget (1: not).
    float detailScale() const { return detailScale_; }

private:
    struct Key {
        const Mesh* mesh;
        const Material* material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material);
        }
    };
    // A renderer in view, before its level of detail is chosen.
    struct Candidate {
        const DrawRecord* record;
        float pixels;  // radius on screen
        float distance;
        bool crowd = false;
        bool hidden = false;
    };
    void Gather(RenderWorld& world, const ViewParams& view);
    void SortNearToFar();
    void HideCrowded(const ViewParams& view);
    float FitBudget(const ViewParams& view) const;
    static size_t CostOf(const Candidate& c, const ViewParams& view, float detailScale);
    static float ScaleFor(const Candidate& c, float detailScale) { return c.crowd ? detailScale : 1.f; }
    static constexpr int kDetailSteps = 48;
    static float DetailScaleAt(int step);
    DrawBatch& BatchFor(const Mesh* mesh, const Material* material);
    void AddParticles(RenderWorld& world, const ViewParams& view);

    std::unordered_map<Key, DrawBatch, KeyHash> batches_;
    std::vector<DrawBatch*> opaque_;
    std::vector<DrawBatch*> transparent_;
    std::vector<ShadowBlob> shadows_;
    std::vector<ShadowBlob> crowdShadows_;
    std::vector<Candidate> candidates_;
    std::vector<uint32_t> order_;
    std::vector<uint32_t> sortScratch_;
    std::vector<uint32_t> inView_;  // candidates per mesh slot
    std::vector<float> depth_;      // crowd layers over each screen cell
    FrameStats stats_;
    float detailScale_ = 1.f;
};

}  // namespace eng
