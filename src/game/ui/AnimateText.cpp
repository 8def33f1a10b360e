/*
 * Runs each spoken line as a coroutine: show the text, fade it in, wait, fade it out, and tell the
 * seller along the way. Starting or stopping a line first stops this component's routines, so at
 * most one line runs. A stopped routine never reaches its own ending, so its remaining steps,
 * DialogEnd among them, do not happen.
 */
#include "game/ui/AnimateText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Session.h"
#include "game/interaction/Interaction.h"

namespace game {

void AnimateText::StartDialog(int indexDialog) {
    StopAllRoutines();
    // The stopped routine can no longer reset this flag, and with a bad index no new one will.
    isAnimating = false;
    if (indexDialog < 0 || static_cast<size_t>(indexDialog) >= linesLanguage.size()) {
        eng::Log::Warning("[AnimateText] '{}' has no line {}", gameObject().name(), indexDialog);
        return;
    }
    // DialogRoutine indexes linesLanguage unchecked and relies on the test above.
    StartRoutine(DialogRoutine(indexDialog));
}

void AnimateText::SetText(const std::string& text) {
    StopAllRoutines();
    StartRoutine(TextRoutine(text));
}

void AnimateText::StopDialog() {
    StopAllRoutines();
    isAnimating = false;
    if (AnimatedTextReveal* reveal = animatedTextReveal.get()) reveal->Clear();
}

std::string AnimateText::ShownText() const {
    const AnimatedTextReveal* reveal = animatedTextReveal.get();
    const eng::Label* label = reveal ? reveal->label.get() : nullptr;
    return label ? label->plainText() : std::string();
}

void AnimateText::BeginLine(const std::string& text) {
    // Set even when there is no reveal; the routines still run to their end and clear it.
    isAnimating = true;
    AnimatedTextReveal* reveal = animatedTextReveal.get();
    if (!reveal) return;
    if (eng::Label* label = reveal->label.get()) label->alignment = eng::TextAlign::Center;
    reveal->SetText(text, 0);
}

eng::Routine AnimateText::DialogRoutine(int indexDialog) {
    BeginLine(Session::Of(*this).ReadLanguageDirectory(linesLanguage[static_cast<size_t>(indexDialog)]));
    AnimatedTextReveal* reveal = animatedTextReveal.get();
    if (reveal && (fadeMode == FadeMode::FadeIn || fadeMode == FadeMode::FadeInAndOut))
        co_await reveal->FadeIn();
    // In this mode the line stays on show and the routine ends here.
    if (fadeMode == FadeMode::FadeIn) {
        isAnimating = false;
        co_return;
    }
    if (Interaction* seller = interaction.get(); seller && indexDialog == 0) seller->DialogEnd();
    co_await eng::GameSeconds{delayBeforeFadeOut};
    // The reference is resolved again because the reveal may have gone during the wait.
    if (AnimatedTextReveal* r = animatedTextReveal.get()) co_await r->FadeOut();
    isAnimating = false;
}

// Takes the text by value so that the coroutine owns it; SetText's reference may not outlive the
// call.
eng::Routine AnimateText::TextRoutine(std::string text) {
    BeginLine(text);
    AnimatedTextReveal* reveal = animatedTextReveal.get();
    if (reveal && (fadeMode == FadeMode::FadeIn || fadeMode == FadeMode::FadeInAndOut))
        co_await reveal->FadeIn();
    if (fadeMode == FadeMode::FadeOut || fadeMode == FadeMode::FadeInAndOut) {
        co_await eng::GameSeconds{delayBeforeFadeOut};
        if (AnimatedTextReveal* r = animatedTextReveal.get()) co_await r->FadeOut();
    }
    // Outside the fade-out branch, so the seller is told in every fade mode, and also when there
    // is no reveal.
    if (Interaction* seller = interaction.get()) seller->DialogEnd();
    isAnimating = false;
}

}  // namespace game
