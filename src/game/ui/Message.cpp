/*
 * Puts one line of text on the HUD and fades it out. Creation attaches the component to the
 * session and hands the session a callback, so a message can be shown without reaching for this
 * class. A show restarts the Fade routine from full alpha, using the position and colour that
 * OnStart recorded.
 */
#include "game/ui/Message.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/UISound.h"
#include "game/core/Session.h"

namespace game {

void Message::OnCreate() {
    Session& session = Session::Of(*this);
    session.Attach(*this);
    session.messageLine.show = [this](const std::string& text) { ShowMessage(text); };
}

void Message::OnDestroy() {
    Session& session = Session::Of(*this);
    // When another Message has taken this one's place in the session, its entry and its callback
    // must stay.
    if (session.Get<Message>() != this) return;
    session.Detach(*this);
    session.messageLine.show = nullptr;
}

void Message::OnStart() {
    startPosition = transform().position();
    if (eng::Label* label = messageText.get()) {
        startColor = label->color();
        label->SetText("");
    }
}

void Message::ShowMessage(const std::string& message) {
    // Ends a running fade first; otherwise two routines would lower the same alpha and the older
    // one would blank the new text.
    StopAllRoutines();
    eng::Label* label = messageText.get();
    if (label) label->SetEnabled(true);
    transform().SetPosition(startPosition);
    if (label) label->SetColor(startColor);
    alpha = 1.f;
    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlayError(false);
    if (label) label->SetText(message);
    StartRoutine(Fade());
}

eng::Routine Message::Fade() {
    isAnimating = true;
    while (alpha > 0.f) {
        co_await eng::NextFrame{};
        // At speed 2 with frames of 0.1 s, alpha falls by 0.2 a frame, so the fade lasts about
        // half a second.
        alpha -= eng::Time::deltaTime() * speed;
        if (eng::Label* label = messageText.get()) label->SetColor(startColor.WithAlpha(alpha));
    }
    eng::Label* label = messageText.get();
    if (label) label->SetText("");
    transform().SetPosition(startPosition);
    if (label) label->SetColor(startColor);
    alpha = 1.f;
    if (label) label->SetEnabled(false);
    isAnimating = false;
}

std::string Message::shownText() const {
    const eng::Label* label = messageText.get();
    if (!label || !label->isActiveAndEnabled()) return {};
    return label->plainText();
}

}  // namespace game
