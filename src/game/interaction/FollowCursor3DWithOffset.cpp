/*
 * Hands a screen point and the current offset to PlaceOnScreenPoint: the mouse position on each
 * tick in the desktop mode, otherwise the point given to SetPosInMobile.
 */
#include "game/interaction/FollowCursor3DWithOffset.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Session.h"
#include "game/interaction/ScreenPlacement.h"

namespace game {

void FollowCursor3DWithOffset::OnCreate() {
    rectTransform = GetComponent<eng::RectTransform>();
}

void FollowCursor3DWithOffset::OnStart() {
    // Replaces any offset set in the scene data, so an authored value counts only in the desktop
    // mode.
    if (!Session::Of(*this).desktop) offset = kTouchOffset;
}

void FollowCursor3DWithOffset::OnTick() {
    if (Session::Of(*this).desktop) PlaceAt(eng::Input::mousePosition());
}

void FollowCursor3DWithOffset::SetPosInMobile(eng::Vec2 pos) {
    PlaceAt(pos);
}

void FollowCursor3DWithOffset::PlaceAt(eng::Vec2 screenPoint) {
    if (eng::RectTransform* rect = rectTransform.get()) PlaceOnScreenPoint(*rect, screenPoint, offset);
}

}  // namespace game
