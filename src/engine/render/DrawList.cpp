#include "engine/render/DrawList.h"

#include <algorithm>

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
    v.frustum = Frustum(v.viewProjection);
    v.pixelsPerUnit = camera.screenSize.y * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return v;
}

void DrawList::Build(RenderWorld& world, const ViewParams& view) {
    stats_ = {};
    shadows_.clear();
    for (auto& [key, batch] : batches_) batch.instances.clear();

    for (MeshRenderer* r : world.renderers()) {
        if (!r->gameObject().activeInHierarchy()) continue;
        if (r->mesh != r->resolvedMesh_ || (!r->meshPtr_ && r->resolvedMesh_.empty())) {
            r->meshPtr_ = world.meshes().Find(r->mesh);
            r->resolvedMesh_ = r->mesh;
        }
        if (r->material.name != r->resolvedMaterial_ || !r->materialPtr_) {
            r->materialPtr_ = &world.materials().Resolve(r->material.name);
            r->resolvedMaterial_ = r->material.name;
        }
        const Mesh* mesh = r->meshPtr_;
        if (!mesh || mesh->indices.empty()) continue;

        Mat4 m = r->gameObject().transform().localToWorldMatrix();
        if (const Vec3 extra = r->drawScale(); extra != Vec3{1.f}) {
            if (extra.x == 0.f || extra.y == 0.f || extra.z == 0.f) continue;  // shrunk to nothing
            m = glm::scale(m, extra);
        }
        const Vec3 center = Vec3(m * Vec4(mesh->center, 1.f));
        const float scale =
            std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        const float radius = mesh->radius * scale;
        if (!view.frustum.Intersects(center, radius)) {
            ++stats_.culled;
            continue;
        }
        const float distance = std::max(glm::length(center - view.cameraPosition), 1e-3f);
        const float pixels = radius / distance * view.pixelsPerUnit;
        if (pixels < view.minPixels) {  // too small to see: not worth its vertices
            ++stats_.culled;
            continue;
        }
        if (mesh->distant && pixels < view.distantPixels) {
            mesh = mesh->distant;
        } else if (mesh->lod && pixels < view.lodPixels) {
            mesh = mesh->lod;
        }
        DrawBatch& batch = BatchFor(mesh, r->materialPtr_);
        batch.instances.push_back(m);
        if (batch.material->transparent) {
            batch.sortDistance = std::max(batch.sortDistance, glm::length(center - view.cameraPosition));
        }
        if (r->blobShadow && pixels >= view.distantPixels) {  // a far blob is lost in the ground
            const float footprint =
                std::max(mesh->boundsMax.x - mesh->boundsMin.x, mesh->boundsMax.z - mesh->boundsMin.z);
            shadows_.push_back({Vec3{center.x, 0.f, center.z}, 0.6f * footprint * scale});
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
    }
    return batch;
}

void DrawList::AddParticles(RenderWorld& world, const ViewParams& view) {
    // Particles turn their front (+Z) to the camera.
    const Mat4 facing = glm::mat4_cast(view.cameraRotation * Euler(0.f, 180.f, 0.f));
    for (ParticleEmitter* e : world.emitters()) {
        if (e->particles_.empty() || !e->gameObject().activeInHierarchy()) continue;
        if (e->mesh != e->resolvedMesh_ || !e->meshPtr_) {
            e->meshPtr_ = world.meshes().Find(e->mesh);
            e->resolvedMesh_ = e->mesh;
        }
        if (e->material.name != e->resolvedMaterial_ || !e->materialPtr_) {
            e->materialPtr_ = &world.materials().Resolve(e->material.name);
            e->resolvedMaterial_ = e->material.name;
        }
        if (!e->meshPtr_ || e->meshPtr_->indices.empty()) continue;
        DrawBatch* batch = nullptr;
        for (const Particle& p : e->particles_) {
            const float size = e->SizeOf(p);
            if (size <= 0.f) continue;
            if (!view.frustum.Intersects(p.position, size * e->meshPtr_->radius + 1e-3f)) {
                ++stats_.culled;
                continue;
            }
            if (!batch) batch = &BatchFor(e->meshPtr_, e->materialPtr_);
            Mat4 m = glm::translate(Mat4(1.f), p.position) * facing;
            m = glm::rotate(m, glm::radians(p.spin), Vec3{0.f, 0.f, 1.f});
            batch->instances.push_back(glm::scale(m, Vec3{size}));
            if (batch->material->transparent) {
                batch->sortDistance =
                    std::max(batch->sortDistance, glm::length(p.position - view.cameraPosition));
            }
        }
    }
}

}  // namespace eng
