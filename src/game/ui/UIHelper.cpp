/*
 * Attaches itself to the session while it exists and returns its configured error icon on request.
 */
#include "game/ui/UIHelper.h"

#include "game/core/Session.h"

namespace game {

void UIHelper::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void UIHelper::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

eng::Sprite UIHelper::GetErrorIcon() const {
    return _errorIcon;
}

}  // namespace game
