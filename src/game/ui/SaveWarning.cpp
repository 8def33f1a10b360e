/*
 * Mirrors the problem reported by Saves into a label, asking on each tick but touching the label
 * only when the text changes. Without a Saves the text is empty, which disables the label.
 */
#include "game/ui/SaveWarning.h"

#include "game/core/Session.h"
#include "game/persistence/Saves.h"

namespace game {

void SaveWarning::OnStart() {
    shown_ = "-";  // so the first tick sets the label either way
    OnTick();
}

void SaveWarning::OnTick() {
    const Saves* saves = Session::Of(*this).Get<Saves>();
    Show(saves ? saves->savingProblem() : std::string());
}

void SaveWarning::Show(const std::string& text) {
    if (text == shown_) return;
    shown_ = text;
    if (eng::Label* label = warningText.get()) {
        label->SetText(text);
        label->SetEnabled(!text.empty());
    }
}

}  // namespace game
