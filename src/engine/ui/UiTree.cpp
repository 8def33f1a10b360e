/*
 * Flattens the interface into a list of nodes that carry what was worked out on the way down.
 * Collect takes the sorted root canvases and seeds each with the fader state above it; Walk
 * appends an object before its children, so list order is drawing order.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/FaderGroup.h"

namespace eng {

namespace {

void Walk(GameObject& object, Canvas& canvas, float s, const UiLayout& layout, float alpha, bool interactable,
          bool blocks, int depth, std::vector<UiNode>& out) {
    // An object's own groups affect it as well as its children. The values are passed by copy, so
    // siblings do not affect each other: 0.5 inside 0.5 gives 0.25 for that branch only.
    for (const FaderGroup* g : object.GetComponents<FaderGroup>()) {
        if (!g->enabled()) continue;
        alpha *= g->alpha();
        interactable = interactable && g->interactable;
        blocks = blocks && g->blocksRaycasts;
    }
    const Rect r = layout.canvasRect();
    out.push_back(
        {&object, &canvas, layout, Rect{r.min * s, r.size * s}, alpha, interactable, blocks, depth, s});
    for (GameObject* child : object.children()) {
        // Testing activeSelf is enough, since skipping an inactive object cuts off its whole
        // branch.
        if (!child->alive() || !child->activeSelf()) continue;
        Walk(*child, canvas, s, layout.Child(*child), alpha, interactable, blocks, depth + 1, out);
    }
}

}  // namespace

std::vector<Canvas*> UiTree::Canvases(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : CanvasRegistry::Of(scene).All()) {
        if (c->enabled() && c->gameObject().activeInHierarchy() && Canvas::RootOf(c->gameObject()) == c)
            roots.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep the registry's order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<UiNode> UiTree::Collect(Scene& scene) {
    std::vector<UiNode> out;
    for (Canvas* canvas : Canvases(scene)) {
        // The canvas object's own parents may carry fader groups too.
        const GameObject& root = canvas->gameObject();
        // Starts from the parent because Walk applies the root's own groups; including them here
        // would count an alpha of 0.5 twice.
        float alpha = root.parent() ? FaderGroup::AlphaOf(*root.parent()) : 1.f;
        bool interactable = !root.parent() || FaderGroup::AllowsInteraction(*root.parent());
        bool blocks = !root.parent() || FaderGroup::BlocksRaycasts(*root.parent());
        // The scale is the canvas's, the same for every node under it.
        Walk(canvas->gameObject(), *canvas, canvas->scaleFactor(), UiLayout::Root(canvas->size()), alpha,
             interactable, blocks, 0, out);
    }
    return out;
}

}  // namespace eng
