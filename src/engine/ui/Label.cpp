/*
 * Stores cleaned text and an optional gradient, and leaves the markup to RichText, which parses
 * the text again on each call because no result is cached.
 */
#include "engine/ui/Label.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace eng {

void Label::SetText(std::string text) {
    text_ = utf8::Sanitize(text);
}

std::vector<TextRun> Label::Runs() const {
    return RichText::Parse(text_, color(), richText);
}

std::string Label::plainText() const {
    return RichText::Plain(text_, richText);
}

void Label::SetGradient(const ColorGradient& gradient) {
    gradient_ = gradient;
    // The colours no longer come from a preset, so its name must go too.
    gradientPreset_.clear();
}

void Label::ClearGradient() {
    gradient_.reset();
    gradientPreset_.clear();
}

bool Label::SetGradientPreset(std::string_view name) {
    const auto* ui = scene().GetSystem<UiSystem>();
    auto preset = ui ? ui->gradients().Find(name) : std::nullopt;
    // A failed lookup leaves the earlier gradient and preset name as they were.
    if (!preset) {
        Log::Warning("Label '{}': no colour gradient preset '{}'", gameObject().name(), name);
        return false;
    }
    gradient_ = *preset;
    gradientPreset_ = std::string(name);
    return true;
}

}  // namespace eng
