/*
 * Keeps the latest created helper in a static pointer so that callers can fetch the shared error
 * icon without a reference.
 */
#include "game/ui/UIHelper.h"

namespace game {

void UIHelper::OnCreate() {
    instance = this;
}

void UIHelper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

eng::Sprite UIHelper::GetErrorIcon() {
    return instance ? instance->_GetErrorIcon() : eng::Sprite{};
}

eng::Sprite UIHelper::_GetErrorIcon() const {
    return _errorIcon;
}

}  // namespace game
