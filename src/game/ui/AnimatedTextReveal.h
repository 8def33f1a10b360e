#pragma once
// Fades a label's text in or out character by character: each pass brightens (or dims) one more
// character than the last by 255 / characterSpread alpha, so the line sweeps in from the left.
// The text may carry colour tags; each visible character keeps its colour and gets its own alpha.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextRun.h"

namespace game {

class AnimatedTextReveal : public eng::Component {
public:
    eng::Ref<eng::Label> label;
    float fadeSpeed = 20.f;
    int32_t characterSpread = 10;

    // Takes a new text with every character at `alpha` (0..255) and shows it.
    void SetText(const std::string& text, uint8_t alpha);
    void SetAllAlpha(uint8_t alpha);
    // Empties the label.
    void Clear();

    // Run to their end by awaiting them inside a routine.
    eng::Routine FadeIn();
    eng::Routine FadeOut();

    // Alpha added or taken per pass (at least 1).
    int Step() const;
    // Seconds between passes.
    float PassSeconds() const;

    const std::string& text() const { return text_; }
    const std::vector<uint8_t>& alphas() const { return alphas_; }
    size_t visibleCount() const { return alphas_.size(); }

    BOOST_DESCRIBE_CLASS(AnimatedTextReveal, (eng::Component), (label, fadeSpeed, characterSpread), (), ())

private:
    struct Glyph {
        std::string text;  // one code point, UTF-8
        eng::TextRun style;
        int visible = -1;  // index into alphas_, -1 for blanks
    };
    eng::Routine Fade(bool in);
    // Rebuilds the label's markup from the glyphs and their alphas.
    void Push();

    std::string text_;
    std::vector<Glyph> glyphs_;
    std::vector<uint8_t> alphas_;
};

}  // namespace game
