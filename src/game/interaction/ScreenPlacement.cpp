#include "game/interaction/ScreenPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PlaceOnScreenPoint(eng::RectTransform& rect, eng::Vec2 screenPoint, eng::Vec2 offset) {
    const eng::Canvas* canvas = rect.canvas();
    const eng::Vec2 target = (canvas ? canvas->ScreenPointToCanvasPoint(screenPoint) : screenPoint) + offset;
    // Where the pivot sits now, less its anchored position, is the point its anchors give.
    const eng::Rect now = rect.canvasRect();
    const eng::Vec2 anchorPoint = now.min + now.size * rect.pivot - rect.anchoredPosition;
    rect.anchoredPosition = target - anchorPoint;
}

}  // namespace game
