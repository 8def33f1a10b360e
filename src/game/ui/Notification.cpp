/*
 * Fills one card and ties its lifetime to its animator: OnCreate subscribes to the hide event,
 * whose callback destroys the whole card object. SetData does not depend on the animator, so a
 * card without one still shows its content.
 */
#include "game/ui/Notification.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

void Notification::OnCreate() {
    eng::Animator* animator = _animator.get();
    if (!animator) {
        eng::Log::Warning("notification '{}': no animator, the card will not hide itself",
                          gameObject().path());
        return;
    }
    eng::Ref<Notification> self(this);
    hideListener_ = animator->On(HideEvent, [self] {
        if (Notification* card = self.get()) card->Hide();
    });
}

void Notification::OnDestroy() {
    // The animator may be gone before the card, and a handle of 0 means no listener was added.
    if (eng::Animator* animator = _animator.get(); animator && hideListener_) animator->Off(hideListener_);
    hideListener_ = 0;
}

void Notification::SetData(const std::string& message, const eng::Sprite& icon,
                           const eng::Color& messageColor) {
    if (eng::Image* image = _iconMessage.get()) image->sprite = icon;
    if (eng::Label* label = _message.get()) {
        label->SetColor(messageColor);
        label->SetText(message);
    }
}

void Notification::Hide() {
    scene().Destroy(&gameObject());
}

}  // namespace game
