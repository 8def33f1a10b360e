/*
 * Registers a label with its scene's RenderWorld while enabled, and picks its text at each call.
 */
#include "engine/render/WorldLabel.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Label.h"

namespace eng {

std::string WorldLabel::shownText() const {
    if (const Label* label = GetComponent<Label>()) return label->plainText();
    return text;
}

void WorldLabel::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
}

void WorldLabel::OnDisable() {
    // Of would create a world just to leave it.
    if (auto* w = scene().GetSystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace eng
