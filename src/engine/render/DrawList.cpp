#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"

namespace eng {

ViewParams ViewParams::FromCamera(const Camera& camera, float aspect) {
    ViewParams v;
    v.view = camera.viewMatrix();
    v.projection =
        glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
    v.viewProjection = v.projection * v.view;
    v.cameraPosition = camera.transform().position();
    v.cameraRotation = camera.transform().rotation();
    v.nearClip = camera.nearClip;
    v.frustum = Frustum(v.viewProjection);
    v.pixelsPerUnit = camera.screenSize.y * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    v.screenSize = camera.screenSize;
    return v;
}

namespace {

// The version of `mesh` drawn at `pixels` of radius on screen, or null when it is too small to see.
const Mesh* LevelFor(const Mesh* mesh, float pixels, const ViewParams& view, float detailScale) {
    if (pixels < view.minPixels * detailScale) return nullptr;  // not worth its vertices
    if (mesh->distant && pixels < view.distantPixels * detailScale) return mesh->distant;
    if (mesh->lod && pixels < view.lodPixels * detailScale) return mesh->lod;
    return mesh;
}

// A blob shadow far off is lost in the ground.
bool ShadowShows(float pixels, const ViewParams& view, float detailScale) {
    return pixels >= view.shadowPixels * detailScale;
}

// On the ground under `record`, as wide as `mesh` (the version drawn) is.
ShadowBlob BlobOf(const DrawRecord& record, const Mesh& mesh) {
    const float footprint =
        std::max(mesh.boundsMax.x - mesh.boundsMin.x, mesh.boundsMax.z - mesh.boundsMin.z);
    return {Vec3{record.center.x, 0.f, record.center.z}, 0.6f * footprint * record.scale};
}

}  // namespace

void DrawList::Gather(RenderWorld& world, const ViewParams& view) {
    candidates_.clear();
    const std::vector<DrawRecord>& records = world.records();  // brings the slots up to date too
    inView_.assign(world.meshSlots(), 0);
    for (const DrawRecord& d : records) {
        if (!d.mesh) continue;
        if (!view.frustum.Intersects(d.center, d.radius)) {
            ++stats_.culled;
            continue;
        }
        const float distance = std::max(glm::length(d.center - view.cameraPosition), 1e-3f);
        candidates_.push_back({&d, d.radius / distance * view.pixelsPerUnit, distance});
        ++inView_[d.meshSlot];
    }
}

// A radix sort on the distances' bits, eleven at a time (positive floats order as their bits do).
void DrawList::SortNearToFar() {
    const size_t n = candidates_.size();
    order_.resize(n);
    sortScratch_.resize(n);
    auto key = [this](uint32_t i) {
        uint32_t bits;
        std::memcpy(&bits, &candidates_[i].distance, sizeof bits);
        return bits;
    };
    for (uint32_t i = 0; i < n; ++i) sortScratch_[i] = i;
    for (const int shift : {0, 11, 22}) {
        std::array<uint32_t, 2049> start{};
        for (const uint32_t i : sortScratch_) ++start[((key(i) >> shift) & 0x7ffu) + 1];
        for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (const uint32_t i : sortScratch_) order_[start[(key(i) >> shift) & 0x7ffu]++] = i;
        order_.swap(sortScratch_);
    }
    order_.swap(sortScratch_);
}

// Walks the view near to far over a coarse grid of the screen, piling up the crowd members seen so
// far: each adds to the cells well inside its circle and is hidden itself when every cell its
// circle touches is already deep enough.
void DrawList::HideCrowded(const ViewParams& view) {
    if (!limits.hideCrowded) return;
    constexpr float kCell = 16.f;
    const int columns = std::max(1, static_cast<int>(std::ceil(view.screenSize.x / kCell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(view.screenSize.y / kCell)));
    depth_.assign(static_cast<size_t>(columns * rows), 0.f);
    for (const uint32_t i : order_) {
        Candidate& c = candidates_[i];
        const DrawRecord& d = *c.record;
        if (!c.crowd || d.material->transparent) continue;
        const Vec4 clip = view.viewProjection * Vec4(d.center, 1.f);
        if (clip.w <= 1e-4f) continue;
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * view.screenSize.x;
        const float y = (0.5f - clip.y / clip.w * 0.5f) * view.screenSize.y;
        auto cells = [&](float half, auto&& each) {  // cells of the square of half side `half`
            const int x0 = std::max(0, static_cast<int>((x - half) / kCell));
            const int x1 = std::min(columns - 1, static_cast<int>((x + half) / kCell));
            const int y0 = std::max(0, static_cast<int>((y - half) / kCell));
            const int y1 = std::min(rows - 1, static_cast<int>((y + half) / kCell));
            for (int row = y0; row <= y1; ++row) {
                for (int column = x0; column <= x1; ++column) {
                    if (!each(depth_[static_cast<size_t>(row * columns + column)])) return false;
                }
            }
            return x0 <= x1 && y0 <= y1;
        };
        if (cells(c.pixels, [](float depth) { return depth >= DrawLimits::kHidingDepth; })) {
            c.hidden = true;
            ++stats_.hidden;
            continue;
        }
        // Only cells wholly inside the circle count as covered.
        const float inner = c.pixels * 0.7071f - kCell * 0.5f;
        if (inner > 0.f) {
            cells(inner, [](float& depth) {
                depth += DrawLimits::kCrowdFill;
                return true;
            });
        }
    }
}

size_t DrawList::CostOf(const Candidate& c, const ViewParams& view, float raise) {
    const float detailScale = ScaleFor(c, raise);
    const Mesh* mesh = LevelFor(c.record->mesh, c.pixels, view, detailScale);
    if (!mesh) return 0;
    size_t cost = mesh->triangleCount() + DrawLimits::kInstanceCost;
    if (c.record->blobShadow && !c.crowd && ShadowShows(c.pixels, view, detailScale)) {
        cost += ShadowBlob::kSides + DrawLimits::kInstanceCost;
    }
    return cost;
}

float DrawList::DetailScaleAt(int step) {
    static const auto raises = [] {
        std::array<float, kDetailSteps + 1> r{};
        for (int s = 0; s <= kDetailSteps; ++s) {
            r[static_cast<size_t>(s)] =
                std::exp2(std::log2(DrawLimits::kMaxDetailScale) * static_cast<float>(s) / kDetailSteps);
        }
        return r;
    }();
    return raises[static_cast<size_t>(std::clamp(step, 0, kDetailSteps))];
}

// The least raise of the detail sizes, among kDetailSteps steps up to the largest, that keeps the
// frame within its budget; past the largest the frame is let through over budget rather than
// thinned further. Each thing on screen changes its cost at no more than three raises (where it
// drops to its simpler version, to its simplest and out of sight), so one pass tallies the frame's
// cost at every step.
float DrawList::FitBudget(const ViewParams& view) const {
    if (limits.budget == 0) return 1.f;
    std::array<long long, kDetailSteps + 1> change{};  // what the frame's cost changes by at each step
    const float stepsPerOctave = kDetailSteps / std::log2(DrawLimits::kMaxDetailScale);
    for (const Candidate& c : candidates_) {
        if (c.hidden) continue;
        long long cost = static_cast<long long>(CostOf(c, view, 1.f));
        change[0] += cost;
        if (!c.crowd) continue;
        for (const float size : {view.lodPixels, view.distantPixels, view.minPixels}) {
            const float passed = c.pixels / size;  // a raise above this drops below `size`
            if (passed < 1.f || passed >= DrawLimits::kMaxDetailScale) continue;
            int step = static_cast<int>(std::log2(passed) * stepsPerOctave);
            while (step <= kDetailSteps && DetailScaleAt(step) <= passed) ++step;
            if (step > kDetailSteps) continue;
            const auto after = static_cast<long long>(CostOf(c, view, DetailScaleAt(step)));
            change[static_cast<size_t>(step)] += after - cost;
            cost = after;
        }
    }
    long long total = 0;
    for (int step = 0; step <= kDetailSteps; ++step) {
        total += change[static_cast<size_t>(step)];
        if (total <= static_cast<long long>(limits.budget)) return DetailScaleAt(step);
    }
    return DrawLimits::kMaxDetailScale;
}

void DrawList::Build(RenderWorld& world, const ViewParams& view) {
    stats_ = {};
    shadows_.clear();
    crowdShadows_.clear();
    for (auto& [key, batch] : batches_) batch.instances.clear();

    Gather(world, view);
    // Near to far, so what stands in front hides the rest before it is shaded.
    SortNearToFar();
    for (Candidate& c : candidates_) c.crowd = inView_[c.record->meshSlot] >= DrawLimits::kCrowd;
    // A crowd's shadows go to the ground's pictures whatever is drawn of its members, so they
    // neither pop with the level of detail nor cost a disc each. Its members out of view too: a
    // picture that holds only what the view holds is painted again whenever the camera moves.
    for (const DrawRecord& d : world.records()) {
        if (d.mesh && d.blobShadow && inView_[d.meshSlot] >= DrawLimits::kCrowd)
            crowdShadows_.push_back(BlobOf(d, *d.mesh));
    }
    HideCrowded(view);
    detailScale_ = FitBudget(view);
    for (const uint32_t i : order_) {
        const Candidate& c = candidates_[i];
        if (c.hidden) {
            ++stats_.culled;
            continue;
        }
        const float detailScale = ScaleFor(c, detailScale_);
        const Mesh* mesh = LevelFor(c.record->mesh, c.pixels, view, detailScale);
        if (!mesh) {
            ++stats_.culled;
            continue;
        }
        DrawBatch& batch = BatchFor(mesh, c.record->material);
        if (batch.instances.empty()) batch.nearest = c.distance;  // the first comes nearest
        batch.instances.push_back(c.record->placement);
        batch.largest = std::max(batch.largest, c.record->radius);
        if (batch.material->transparent) batch.sortDistance = std::max(batch.sortDistance, c.distance);
        if (c.record->blobShadow && !c.crowd && ShadowShows(c.pixels, view, detailScale)) {
            shadows_.push_back(BlobOf(*c.record, *mesh));
        }
    }

    AddParticles(world, view);

    opaque_.clear();
    transparent_.clear();
    for (auto& [key, batch] : batches_) {
        if (batch.instances.empty()) continue;
        (batch.material->transparent ? transparent_ : opaque_).push_back(&batch);
        ++stats_.drawCalls;
        stats_.instances += batch.instances.size();
        stats_.triangles += batch.instances.size() * batch.mesh->triangleCount();
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawBatch* a, const DrawBatch* b) {
        if (a->nearest != b->nearest) return a->nearest < b->nearest;
        if (a->material != b->material) return a->material->name < b->material->name;
        return a->mesh->name < b->mesh->name;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawBatch* a, const DrawBatch* b) { return a->sortDistance > b->sortDistance; });
}

}  // namespace eng

namespace eng {

DrawBatch& DrawList::BatchFor(const Mesh* mesh, const Material* material) {
    DrawBatch& batch = batches_[Key{mesh, material}];
    if (batch.instances.empty()) {
        batch.mesh = mesh;
        batch.material = material;
        batch.sortDistance = 0.f;
        batch.nearest = 0.f;
        batch.largest = 0.f;
    }
    return batch;
}

namespace {
// Turns a particle's front (+Z) to the camera with its up (+Y) along its motion on the screen, so a
// stretched quad reads as a streak whichever way it flies.
Mat4 Streak(Vec3 velocity, Vec3 cameraForward) {
    const Vec3 z = -cameraForward;
    Vec3 y = velocity - z * glm::dot(velocity, z);
    if (glm::length(y) < 1e-5f) y = glm::abs(z.y) < 0.9f ? kUp : kRight;
    y = glm::normalize(y - z * glm::dot(y, z));
    const Vec3 x = glm::cross(y, z);
    return Mat4(Vec4(x, 0.f), Vec4(y, 0.f), Vec4(z, 0.f), Vec4(0.f, 0.f, 0.f, 1.f));
}
}  // namespace

void DrawList::AddParticles(RenderWorld& world, const ViewParams& view) {
    // Particles turn their front (+Z) to the camera.
    const Mat4 facing = glm::mat4_cast(view.cameraRotation * Euler(0.f, 180.f, 0.f));
    const Vec3 forward = view.cameraRotation * kForward;
    for (ParticleEmitter* e : world.emitters()) {
        if (e->particles_.empty() || !e->gameObject().activeInHierarchy()) continue;
        if (e->mesh != e->resolvedMesh_ || !e->meshPtr_) {
            e->meshPtr_ = world.meshes().Find(e->mesh);
            e->resolvedMesh_ = e->mesh;
        }
        if (e->material.name() != e->resolvedMaterial_ || !e->materialPtr_) {
            e->materialPtr_ = &world.materials().Resolve(e->material.name());
            e->resolvedMaterial_ = e->material.name();
        }
        if (!e->meshPtr_ || e->meshPtr_->indices.empty()) continue;
        DrawBatch* batch = nullptr;
        for (const Particle& p : e->particles_) {
            const float size = e->SizeOf(p);
            if (size <= 0.f) continue;
            const float length = size + glm::length(p.velocity) * e->stretch;
            const float reach = std::max(size, length) * e->meshPtr_->radius + 1e-3f;
            if (!view.frustum.Intersects(p.position, reach)) {
                ++stats_.culled;
                continue;
            }
            // One reaching past the near plane would fill the screen with a smear: left out.
            if (glm::dot(p.position - view.cameraPosition, forward) - reach <
                std::max(view.nearClip, e->hideWithin)) {
                ++stats_.culled;
                continue;
            }
            if (!batch) batch = &BatchFor(e->meshPtr_, e->materialPtr_);
            batch->largest = std::max(batch->largest, reach);
            Mat4 m = glm::translate(Mat4(1.f), p.position);
            if (e->stretch > 0.f && length > size) {
                batch->instances.push_back(
                    glm::scale(m * Streak(p.velocity, forward), Vec3{size, length, size}));
            } else {
                m = glm::rotate(m * facing, glm::radians(p.spin), Vec3{0.f, 0.f, 1.f});
                batch->instances.push_back(glm::scale(m, Vec3{size}));
            }
            if (batch->material->transparent) {
                batch->sortDistance =
                    std::max(batch->sortDistance, glm::length(p.position - view.cameraPosition));
            }
        }
    }
}

}  // namespace eng
