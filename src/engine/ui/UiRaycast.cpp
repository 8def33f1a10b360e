/*
 * Finds what lies under a screen point. The nodes from UiTree are tried from the last drawn to the
 * first, and the first that takes raycasts and contains the point ends the search. Its parents are
 * then climbed to find the control that answers.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace eng {

namespace {

bool TakesRaycasts(const GameObject& o) {
    for (const Graphic* g : o.GetComponents<Graphic>()) {
        if (g->enabled() && g->raycastTarget) return true;
    }
    for (const Selectable* s : o.GetComponents<Selectable>()) {
        if (s->enabled()) return true;
    }
    return false;
}

}  // namespace

UiHit UiRaycast(Scene& scene, Vec2 screenPoint) {
    const std::vector<UiNode> nodes = UiTree::Collect(scene);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->blocksRaycasts || !TakesRaycasts(*it->object) || !it->screenRect.Contains(screenPoint))
            continue;
        UiHit hit{it->object, nullptr};
        const Canvas* canvas = it->canvas;
        for (GameObject* o = it->object; o; o = o->parent()) {
            Selectable* s = nullptr;
            for (Selectable* candidate : o->GetComponents<Selectable>()) {
                if (candidate->enabled()) {
                    s = candidate;
                    break;
                }
            }
            // The nearest enabled control settles the matter: if it is not interactable, the
            // widget stays null and a control further up does not receive the press instead.
            if (s) {
                if (s->IsInteractable()) hit.widget = s;
                break;
            }
            if (o == &canvas->gameObject()) break;
        }
        return hit;
    }
    return {};
}

}  // namespace eng
