#pragma once
// One frame's meshes, gathered from the render world: every enabled mesh renderer on an active
// object that lies in the camera's view, grouped by (mesh, material) with one placement per
// instance, so each group is one instanced draw. The GL and the null renderer share it.
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Frustum.h"

namespace eng {

class Camera;
class RenderWorld;
struct Material;
struct Mesh;

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<Mat4> instances;
    float sortDistance = 0.f;  // transparent batches: the farthest instance, drawn first
};

struct ShadowBlob {
    Vec3 position;  // on the ground
    float radius;
};

struct ViewParams {
    Mat4 view{1.f};
    Mat4 projection{1.f};
    Mat4 viewProjection{1.f};
    Vec3 cameraPosition{0.f};
    Quat cameraRotation{1.f, 0.f, 0.f, 0.f};
    // Pixels per world unit at distance 1 (for how big something looks); below how many pixels of
    // radius a mesh is drawn with its simpler version, with its simplest one (and no blob shadow),
    // and not at all.
    float pixelsPerUnit = 600.f;
    float lodPixels = 10.f;
    float distantPixels = 4.f;
    float minPixels = 1.f;
    Frustum frustum;

    static ViewParams FromCamera(const Camera& camera, float aspect);
};

class DrawList {
public:
    void Build(RenderWorld& world, const ViewParams& view);

    // Opaque groups first (in a stable order), then the transparent ones far to near.
    const std::vector<DrawBatch*>& opaque() const { return opaque_; }
    const std::vector<DrawBatch*>& transparent() const { return transparent_; }
    const std::vector<ShadowBlob>& shadows() const { return shadows_; }
    // Draw calls and triangles are those of the mesh groups.
    const FrameStats& stats() const { return stats_; }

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
    DrawBatch& BatchFor(const Mesh* mesh, const Material* material);
    void AddParticles(RenderWorld& world, const ViewParams& view);

    std::unordered_map<Key, DrawBatch, KeyHash> batches_;
    std::vector<DrawBatch*> opaque_;
    std::vector<DrawBatch*> transparent_;
    std::vector<ShadowBlob> shadows_;
    FrameStats stats_;
};

}  // namespace eng
