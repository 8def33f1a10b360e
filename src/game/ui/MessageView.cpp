/*
 * Runs a label's visibility through its animator: Show enables the text and may wait before firing
 * the hide trigger, and the label is disabled only when the animator reports the hide event.
 * SetMessage changes the text without touching visibility.
 */
#include "game/ui/MessageView.h"

namespace game {

void MessageView::OnCreate() {
    _textView = GetComponent<eng::Label>();
    _animator = GetComponent<eng::Animator>();
    // The end of the hide animation fires this event.
    if (eng::Animator* animator = _animator.get()) {
        eng::Ref<MessageView> self(this);
        animator->On(HideTrigger, [self] {
            if (MessageView* view = self.get()) view->Hide();
        });
    }
}

void MessageView::Show(float time) {
    // A time of zero or less starts no timer, so the text stays until something else hides it.
    if (time > 0.f) {
        StartRoutine(ShowFor(time));
    } else {
        StartShow();
    }
}

eng::Routine MessageView::ShowFor(float time) {
    StartShow();
    co_await eng::GameSeconds{time};
    StartHide();
}

void MessageView::SetMessage(const std::string& text) {
    if (eng::Label* label = _textView.get()) label->SetText(text);
}

void MessageView::StartShow() {
    if (eng::Animator* animator = _animator.get()) animator->SetTrigger(ShowTrigger);
    if (eng::Label* label = _textView.get()) label->SetEnabled(true);
}

void MessageView::StartHide() {
    // The label stays enabled here, so the text remains visible while the hide animation plays.
    if (eng::Animator* animator = _animator.get()) animator->SetTrigger(HideTrigger);
}

void MessageView::Hide() {
    if (eng::Label* label = _textView.get()) label->SetEnabled(false);
}

}  // namespace game
