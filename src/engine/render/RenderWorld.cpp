/*
 * Keeps the enabled drawn components of a scene and, for mesh renderers, a record of what each one
 * draws. The renderer and record lists run in parallel, and a renderer's index_ is its place in
 * both, so every addition and removal must keep the three in step. A change only marks a record
 * stale; records() does the reading, through Refresh, when the list is asked for. A removal can
 * leave outdated indices waiting in stale_, so they are checked before use.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldLabel.h"

namespace eng {

namespace {
// Keeps the order of the rest, which decides which light or settings stand at the front and are
// used. An item not in the list changes nothing.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

RenderWorld::RenderWorld() = default;
RenderWorld::~RenderWorld() {
    // A renderer that outlives the world is left detached, with no pointer back to it.
    for (MeshRenderer* r : renderers_) {
        r->index_ = SIZE_MAX;
        r->world_ = nullptr;
    }
}

RenderWorld& RenderWorld::Of(Scene& scene) {
    if (auto* w = scene.GetSystem<RenderWorld>()) return *w;
    return *scene.AddSystem(std::make_unique<RenderWorld>());
}

void RenderWorld::Add(MeshRenderer& r) {
    if (r.index_ != SIZE_MAX) return;
    r.index_ = renderers_.size();
    r.world_ = this;
    renderers_.push_back(&r);
    // A new record starts with its stale flag set, so its index is queued directly: MarkStale
    // would take it as already waiting and return.
    records_.emplace_back();
    stale_.push_back(r.index_);
    if (r.hasDrawScale()) scaled_.push_back(&r);
}

void RenderWorld::Remove(MeshRenderer& r) {
    const size_t i = r.index_;
    if (i >= renderers_.size() || renderers_[i] != &r) return;
    // The last renderer fills the gap in both lists: of five, removing index 1 moves number 4 to
    // 1. When r is itself the last, it is assigned to itself and popped.
    renderers_[i] = renderers_.back();
    renderers_[i]->index_ = i;
    renderers_.pop_back();
    records_[i] = records_.back();
    records_.pop_back();
    // Its queued index was the old last place, so it must wait again under the new one.
    if (i < records_.size() && records_[i].stale) stale_.push_back(i);  // moved while waiting
    if (r.hasDrawScale()) Erase(scaled_, &r);
    r.index_ = SIZE_MAX;
    r.world_ = nullptr;
}

void RenderWorld::MarkStale(size_t index) {
    if (index >= records_.size() || records_[index].stale) return;
    records_[index].stale = true;
    stale_.push_back(index);
}

const std::vector<DrawRecord>& RenderWorld::records() {
    // The counter does not tell whose name was assigned, so a change means reading every renderer.
    if (const uint64_t names = AssetName::assignments(); names != namesSeen_) {
        namesSeen_ = names;
        stale_.clear();
        for (size_t i = 0; i < records_.size(); ++i) Refresh(i);
    } else {
        for (const size_t i : stale_) {
            if (i < records_.size() && records_[i].stale) Refresh(i);
        }
        stale_.clear();
    }
    for (MeshRenderer* r : scaled_) Refresh(r->index_);
    return records_;
}

void RenderWorld::Refresh(size_t index) {
    MeshRenderer& r = *renderers_[index];
    DrawRecord& d = records_[index];
    d.stale = false;
    // A non-empty name that found no mesh is not looked up again until another name is assigned.
    if (r.mesh.interned() != r.resolvedMesh_ || (!r.meshPtr_ && r.resolvedMesh_->empty())) {
        r.meshPtr_ = meshes_.Find(r.mesh.name());
        r.resolvedMesh_ = r.mesh.interned();
    }
    if (r.material.interned() != r.resolvedMaterial_ || !r.materialPtr_) {
        r.materialPtr_ = &materials_.Resolve(r.material.name());
        r.resolvedMaterial_ = r.material.interned();
    }
    d.mesh = r.meshPtr_ && !r.meshPtr_->indices.empty() ? r.meshPtr_ : nullptr;
    d.material = r.materialPtr_;
    d.blobShadow = r.blobShadow;
    d.placement = r.transform().localToWorldMatrix();
    if (r.hasDrawScale()) {
        const Vec3 extra = r.drawScale();
        if (extra.x == 0.f || extra.y == 0.f || extra.z == 0.f) d.mesh = nullptr;  // shrunk to nothing
        d.placement = glm::scale(d.placement, extra);
    }
    // Slot, centre, scale and radius keep their former values here, so readers must test the mesh
    // first.
    if (!d.mesh) return;
    // A mesh seen for the first time takes the next number; numbers are not given back.
    d.meshSlot = meshSlots_.try_emplace(d.mesh, static_cast<uint32_t>(meshSlots_.size())).first->second;
    const Mat4& m = d.placement;
    d.center = Vec3(m * Vec4(d.mesh->center, 1.f));
    // The longest of the three axes: stretches of 1, 2 and 3 give 3, so a mesh radius of 0.5
    // becomes 1.5.
    d.scale = std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                                  glm::dot(Vec3(m[2]), Vec3(m[2]))}));
    d.radius = d.mesh->radius * d.scale;
}

void RenderWorld::Add(ParticleEmitter& e) {
    if (std::find(emitters_.begin(), emitters_.end(), &e) == emitters_.end()) emitters_.push_back(&e);
}
void RenderWorld::Remove(ParticleEmitter& e) {
    Erase(emitters_, &e);
}

void RenderWorld::Add(WorldLabel& l) {
    if (std::find(labels_.begin(), labels_.end(), &l) == labels_.end()) labels_.push_back(&l);
}
void RenderWorld::Remove(WorldLabel& l) {
    Erase(labels_, &l);
}

void RenderWorld::Add(LineRenderer& l) {
    if (std::find(lines_.begin(), lines_.end(), &l) == lines_.end()) lines_.push_back(&l);
}
void RenderWorld::Remove(LineRenderer& l) {
    Erase(lines_, &l);
}

void RenderWorld::Add(Light& l) {
    if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void RenderWorld::Remove(Light& l) {
    Erase(lights_, &l);
}
void RenderWorld::Add(RenderSettings& s) {
    if (std::find(settings_.begin(), settings_.end(), &s) == settings_.end()) settings_.push_back(&s);
}
void RenderWorld::Remove(RenderSettings& s) {
    Erase(settings_, &s);
}

}  // namespace eng
