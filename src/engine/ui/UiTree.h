#pragma once
// The interface as drawn: every active object under the scene's root canvases, in drawing order
// (canvases by sortingOrder, then each tree depth first, parents before children, later siblings
// on top), with its screen rectangle and what the fader groups above make of it. The renderer
// draws the enabled widgets of each node in this order (a disabled Label or Image is hidden);
// raycasts read it backwards.
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/UiLayout.h"

namespace eng {

class Canvas;
class GameObject;
class Scene;

struct UiNode {
    GameObject* object;
    Canvas* canvas;
    UiLayout layout;  // canvas units
    Rect screenRect;  // pixels from the bottom-left
    float alpha;      // product of the fader groups' alphas
    bool interactable;
    bool blocksRaycasts;
    int depth;    // 0 for the canvas object
    float scale;  // screen pixels per canvas unit
};

class UiTree {
public:
    // Root canvases that are shown, in drawing order.
    static std::vector<Canvas*> Canvases(Scene& scene);
    static std::vector<UiNode> Collect(Scene& scene);
};

}  // namespace eng
