/*
 * Derives one scale factor from the screen and reference sizes, and converts sizes and points both
 * ways with it. Nothing is cached, so a changed resolution or setting shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Vec2 Canvas::screenSize() const {
    if (const auto* ui = scene().GetSystem<UiSystem>()) return ui->screenSize();
    return glm::max(referenceResolution, Vec2{1.f});
}

float Canvas::scaleFactor() const {
    const Vec2 screen = screenSize();
    // At least 1 on each axis, so the ratios below never divide by zero.
    const Vec2 reference = glm::max(referenceResolution, Vec2{1.f});
    const float match = Clamp01(matchWidthOrHeight);
    // Blend in log space, so a screen twice as wide and half as tall keeps scale 1 at 0.5.
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    const auto* ui = scene().GetSystem<UiSystem>();
    // For a 1920x1080 reference, a 3840x1080 screen and match 0.5, the logs are 1 and 0, giving
    // 2^0.5, about 1.41 pixels per unit.
    return std::exp2(logW + (logH - logW) * match) * (ui ? ui->uiScale() : 1.f);
}

Vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

Vec2 Canvas::ScreenPointToCanvasPoint(Vec2 screenPoint) const {
    return screenPoint / scaleFactor();
}

Vec2 Canvas::CanvasPointToScreenPoint(Vec2 canvasPoint) const {
    return canvasPoint * scaleFactor();
}

void Canvas::OnCreate() {
    CanvasRegistry::Of(scene()).Add(*this);
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* found = nullptr;
    // Climbs to the root without stopping at the first hit, so the outermost canvas is the one
    // kept.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    }
    return found;
}

}  // namespace eng
