#pragma once
// What a scene draws: its meshes and materials, and the drawn components that are enabled right now
// (they add themselves when enabled and leave when disabled, so a frame never searches the scene).
// One per scene, made on first use; the renderers (GL or null) read it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

#include "engine/core/SceneSystem.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"

namespace eng {

class Light;
class Material;
struct Mesh;
class LineRenderer;
class MeshRenderer;
class ParticleEmitter;
class RenderSettings;
class WorldLabel;
class Scene;

// What one enabled mesh renderer draws, kept between frames.
struct DrawRecord {
    Mat4 placement{1.f};  // in the world, the draw scale applied
    Vec3 center{0.f};     // the sphere around the mesh, in the world
    float radius = 0.f;
    float scale = 1.f;           // the placement's largest stretch
    const Mesh* mesh = nullptr;  // null: nothing to draw
    uint32_t meshSlot = 0;       // the same for every record of this mesh, counting from 0
    const Material* material = nullptr;
    bool blobShadow = false;
    bool stale = true;
};

class RenderWorld : public SceneSystem {
public:
    RenderWorld();
    ~RenderWorld() override;

    static RenderWorld& Of(Scene& scene);

    MaterialLibrary& materials() { return materials_; }
    MeshLibrary& meshes() { return meshes_; }

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    // What each renderer draws, by the same index, brought up to date.
    const std::vector<DrawRecord>& records();
    // How many mesh slots records use (one past the largest).
    size_t meshSlots() const { return meshSlots_.size(); }
    const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }
    const std::vector<WorldLabel*>& labels() const { return labels_; }
    const std::vector<LineRenderer*>& lines() const { return lines_; }
    // The first enabled of each, or null.
    Light* sun() const { return lights_.empty() ? nullptr : lights_.front(); }
    RenderSettings* settings() const { return settings_.empty() ? nullptr : settings_.front(); }

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    // The renderer at `index` is read again before the next frame.
    void MarkStale(size_t index);
    void Add(ParticleEmitter& e);
    void Remove(ParticleEmitter& e);
    void Add(WorldLabel& l);
    void Remove(WorldLabel& l);
    void Add(LineRenderer& l);
    void Remove(LineRenderer& l);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(RenderSettings& s);
    void Remove(RenderSettings& s);

private:
    MaterialLibrary materials_;
    MeshLibrary meshes_;
    void Refresh(size_t index);

    std::vector<MeshRenderer*> renderers_;
    std::vector<DrawRecord> records_;
    std::vector<size_t> stale_;
    std::vector<MeshRenderer*> scaled_;  // renderers with a draw scale, read every frame
    std::unordered_map<const Mesh*, uint32_t> meshSlots_;
    uint64_t namesSeen_ = 0;  // name assignments counted when all were last read
    std::vector<ParticleEmitter*> emitters_;
    std::vector<WorldLabel*> labels_;
    std::vector<LineRenderer*> lines_;
    std::vector<Light*> lights_;
    std::vector<RenderSettings*> settings_;
};

}  // namespace eng
