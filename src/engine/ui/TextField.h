#pragma once
// A one-line text input: the text (UTF-8), a placeholder shown while it is empty, a limit in
// characters (0: none). onValueChanged runs on every change of the text, onEndEdit when an edit ends
// (Enter, focus moving elsewhere, or the field being switched off).
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class TextField : public Selectable {
public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    std::string placeholder;

    const std::string& text() const { return text_; }
    // Invalid UTF-8 is dropped and the limit applied.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // What is drawn: the text, or the placeholder while the text is empty.
    const std::string& displayText() const { return text_.empty() ? placeholder : text_; }

    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);

    bool focused() const { return focused_; }
    // Takes keyboard text (through the scene's UiSystem) when interactable.
    void Focus();
    // Ends the edit: onEndEdit runs when the field was focused.
    void EndEdit();

    // Typing into the focused field: control characters are dropped; input past the limit is cut.
    void Insert(std::string_view utf8);
    void Backspace();

    void OnPointerDown(Vec2) override { Focus(); }
    void OnDisable() override;

private:
    friend class UiSystem;
    void Apply(std::string text, bool notify);

    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
};

}  // namespace eng
