/*
 * Edits the text of a one-line field and ends its focus together with the scene's UiSystem.
 * Typing, deleting and setting text all go through Apply, which cleans, cuts and compares before
 * it stores and notifies.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace eng {

void TextField::Apply(std::string text, bool notify) {
    text = utf8::Sanitize(text);
    if (limit_ > 0) text = std::string(utf8::Truncate(text, static_cast<size_t>(limit_)));
    if (text == text_) return;
    text_ = std::move(text);
    if (notify) onValueChanged.Invoke(text_);
}

void TextField::SetText(std::string_view text) {
    Apply(std::string(text), true);
}

void TextField::SetTextWithoutNotify(std::string_view text) {
    Apply(std::string(text), false);
}

void TextField::SetCharacterLimit(int limit) {
    limit_ = limit > 0 ? limit : 0;
    Apply(text_, true);
}

void TextField::Focus() {
    if (!IsInteractable() || focused_) return;
    UiSystem::Of(scene()).Focus(this);
}

void TextField::EndEdit() {
    if (!focused_) return;
    // Cleared before the Focus(nullptr) call, which would otherwise see a focused field and call
    // EndEdit again, running onEndEdit twice.
    focused_ = false;
    auto& ui = UiSystem::Of(scene());
    if (ui.focusedField() == this) ui.Focus(nullptr);
    onEndEdit.Invoke(text_);
}

void TextField::Insert(std::string_view utf8Text) {
    if (!IsInteractable()) return;
    std::string clean;
    for (char c : utf8::Sanitize(utf8Text)) {
        // Bytes of multi-byte UTF-8 characters are 0x80 or above, so this filter cannot split one;
        // the cast keeps them from comparing as negative.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    }
    Apply(text_ + clean, true);
}

void TextField::Backspace() {
    if (!IsInteractable()) return;
    std::string t = text_;
    if (utf8::PopBack(t)) Apply(std::move(t), true);
}

void TextField::OnDisable() {
    EndEdit();
}

}  // namespace eng
