/*
 * Enters components in their scene's RenderWorld when enabled and takes them out when disabled.
 * Enabling goes through RenderWorld::Of, while disabling looks the system up and does nothing if
 * the scene returns null. Mesh renderers also watch their transform, so a change marks their
 * record stale.
 */
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"

namespace eng {

void MeshRenderer::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
    transform().AddWatcher(*this);
}
void MeshRenderer::OnDisable() {
    transform().RemoveWatcher(*this);
    if (auto* w = scene().GetSystem<RenderWorld>()) w->Remove(*this);
}
void MeshRenderer::OnTransformChanged() {
    // Without a world_ there is no record to mark and index_ is not used.
    if (world_) world_->MarkStale(index_);
}

void Light::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
}
void Light::OnDisable() {
    if (auto* w = scene().GetSystem<RenderWorld>()) w->Remove(*this);
}

void RenderSettings::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
}
void RenderSettings::OnDisable() {
    if (auto* w = scene().GetSystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace eng

#include "engine/render/LineRenderer.h"

namespace eng {

void LineRenderer::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
}
void LineRenderer::OnDisable() {
    if (auto* w = scene().GetSystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace eng
