/*
 * Shows the instruction and guide line for the step held in the save document. That number is the
 * only progress state: OnStart reads it, NextStep raises it, and both hand it to
 * UpdateTutorialText, which sets the label and the line together. The component attaches itself to
 * the session so that other code can find it there.
 */
#include "game/ui/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/core/Session.h"
#include "game/core/UTF.h"
#include "game/persistence/Saves.h"
#include "game/ui/NotificationManager.h"

namespace game {

namespace {
// The instruction of one step in the session's language, from the game's texts.
std::string StepText(const Session& session, int step) {
    const LanguageDirectory text = session.texts.Get("tutorial.step" + std::to_string(step));
    return UTF::SelectByLanguage(text.ru, text.en, text.tr, session.language);
}
}  // namespace

void Tutorial::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void Tutorial::OnStart() {
    Initialize();
}

void Tutorial::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

int Tutorial::currentStep() const {
    const Saves* saves = Session::Of(*this).Get<Saves>();
    return saves ? saves->Save.playerData.trainingState : 0;
}

void Tutorial::Initialize() {
    UpdateTutorialText(currentStep());
}

void Tutorial::NextStep() {
    Saves* saves = Session::Of(*this).Get<Saves>();
    if (!saves) return;
    // A reference into the save document, so the increment is already part of what SaveProgress is
    // asked to save. Without a document the method has returned, and the step stays 0.
    int32_t& state = saves->Save.playerData.trainingState;
    ++state;
    saves->SaveProgress();
    UpdateTutorialText(state);
    // The last step done: the player is told the walk-through is over, once.
    if (state == kStepCount) {
        const Session& session = Session::Of(*this);
        const LanguageDirectory text = session.texts.Get("tutorial.done");
        if (auto* cards = session.Get<NotificationManager>())
            cards->SetNotification(UTF::SelectByLanguage(text.ru, text.en, text.tr, session.language),
                                   eng::Sprite{"Icons/Star"}, MessageType::Succses);
    }
}

void Tutorial::ShowLine(bool shown) {
    // The drawing is a component of its own beside the line's logic: both go.
    TutorialLine* line = _tutorialLine.get();
    if (!line) return;
    line->SetEnabled(shown);
    if (eng::LineRenderer* drawn = line->_lineRenderer.get()) drawn->SetEnabled(shown);
}

bool Tutorial::lineShown() const {
    const TutorialLine* line = _tutorialLine.get();
    const eng::LineRenderer* drawn = line ? line->_lineRenderer.get() : nullptr;
    // A line without a renderer reference is judged by its own state alone; with one, both
    // components must be active.
    return line && line->shown() && (!drawn || drawn->isActiveAndEnabled());
}

void Tutorial::MoveLineTo(size_t target) {
    TutorialLine* line = _tutorialLine.get();
    // An index past the end, or an empty entry below, leaves the line's end at its previous
    // target.
    if (!line || target >= _tutorialLinePositions.size()) return;
    if (eng::GameObject* point = _tutorialLinePositions[target].get())
        line->SetPosition(point->transform().position());
}

std::string Tutorial::getTutorialTextStep0() {
    MoveLineTo(0);
    return StepText(Session::Of(*this), 0);
}

std::string Tutorial::getTutorialTextStep1() {
    MoveLineTo(1);
    return StepText(Session::Of(*this), 1);
}

std::string Tutorial::getTutorialTextStep2() {
    // Shares point 1 with the step before, so the line's end stays put when step 1 gives way to
    // step 2.
    MoveLineTo(1);
    return StepText(Session::Of(*this), 2);
}

std::string Tutorial::getTutorialTextStep3() {
    MoveLineTo(2);
    return StepText(Session::Of(*this), 3);
}

void Tutorial::UpdateTutorialText(int step) {
    eng::Label* label = tutorialText.get();
    // Steps 0 to 3 have an instruction; with a count of 4, a saved 4 or more, or a negative value,
    // hides both label and line.
    if (step < 0 || step >= kStepCount) {
        ShowLine(false);
        if (label) label->SetEnabled(false);
        return;
    }
    std::string text;
    // The getters run even when there is no label, because they also move the line's end. That
    // happens before ShowLine(true), so the line is enabled with its new target already set. After
    // the range check, `default` can only mean step 3.
    switch (step) {
        case 0:
            text = getTutorialTextStep0();
            break;
        case 1:
            text = getTutorialTextStep1();
            break;
        case 2:
            text = getTutorialTextStep2();
            break;
        default:
            text = getTutorialTextStep3();
            break;
    }
    if (label) {
        label->SetText(std::move(text));
        label->SetEnabled(true);
    }
    ShowLine(true);
}

std::string Tutorial::shownText() const {
    const eng::Label* label = tutorialText.get();
    if (!label || !label->isActiveAndEnabled()) return {};
    return label->plainText();
}

}  // namespace game
