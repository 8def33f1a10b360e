#pragma once
// A text label: UTF-8 text, size, colour, alignment, and rich-text colour tags (see RichText). A
// colour gradient (four corners, set directly or by preset name) tints the whole block when set.
// Labels let the pointer through unless raycastTarget is set.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace eng {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }
    explicit Label(std::string text) : Label() { SetText(std::move(text)); }

    float fontSize = 36.f;
    TextAlign alignment = TextAlign::Center;
    bool richText = true;
    // A picture drawn behind the text, fitted to the lines with `backdropPadding` around them (a
    // banner behind a line over the world); nothing when there is no text.
    Sprite backdrop;
    Color backdropColor{1.f, 1.f, 1.f, 1.f};
    Vec2 backdropPadding{28.f, 10.f};
    // Canvas units kept free at the left and right of the rectangle (room for an icon beside the text).
    float insetLeft = 0.f;
    float insetRight = 0.f;

    const std::string& text() const { return text_; }
    // Invalid UTF-8 is dropped, so text from outside can never break the drawing.
    void SetText(std::string text);

    // The coloured runs to draw, in order, with the label's colour (not the fader alpha) as the base.
    std::vector<TextRun> Runs() const;
    // The text as the player reads it, without markup.
    std::string plainText() const;

    const std::optional<ColorGradient>& gradient() const { return gradient_; }
    const std::string& gradientPreset() const { return gradientPreset_; }
    void SetGradient(const ColorGradient& gradient);
    void ClearGradient();
    // A preset of the scene's UiSystem library; false (and a log line) when there is none of that name.
    bool SetGradientPreset(std::string_view name);

private:
    std::string text_;
    std::optional<ColorGradient> gradient_;
    std::string gradientPreset_;
};

}  // namespace eng
