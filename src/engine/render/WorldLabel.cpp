/*
 * Registers the label with its scene's RenderWorld while enabled, and works out its text and line
 * height on request.
 */
#include "engine/render/WorldLabel.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Label.h"

namespace eng {

std::string WorldLabel::shownText() const {
    if (const Label* label = GetComponent<Label>()) return label->plainText();
    return text;
}

float WorldLabel::LineHeightAt(float depth, float pixelsPerUnit, float screenHeight) const {
    if (depth <= 0.f || pixelsPerUnit <= 0.f) return height;
    // Height 0.5 at depth 10 with 1000 pixels per unit is 50 pixels; a 40 pixel cap gives back 0.4
    // units.
    float pixels = height * pixelsPerUnit / depth;
    if (maxScreenHeight > 0.f) pixels = std::min(pixels, maxScreenHeight * screenHeight);
    // Applied last, so the minimum wins if the bounds cross.
    if (minScreenHeight > 0.f) pixels = std::max(pixels, minScreenHeight * screenHeight);
    return pixels * depth / pixelsPerUnit;
}

void WorldLabel::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
}

void WorldLabel::OnDisable() {
    if (auto* w = scene().GetSystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace eng
