#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldLabel.h"

namespace eng {

namespace {
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

RenderWorld::RenderWorld() = default;
RenderWorld::~RenderWorld() {
    for (MeshRenderer* r : renderers_) r->index_ = SIZE_MAX;
}

RenderWorld& RenderWorld::Of(Scene& scene) {
    if (auto* w = scene.GetSystem<RenderWorld>()) return *w;
    return *scene.AddSystem(std::make_unique<RenderWorld>());
}

void RenderWorld::Add(MeshRenderer& r) {
    if (r.index_ != SIZE_MAX) return;
    r.index_ = renderers_.size();
    renderers_.push_back(&r);
}

void RenderWorld::Remove(MeshRenderer& r) {
    const size_t i = r.index_;
    if (i >= renderers_.size() || renderers_[i] != &r) return;
    renderers_[i] = renderers_.back();
    renderers_[i]->index_ = i;
    renderers_.pop_back();
    r.index_ = SIZE_MAX;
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
