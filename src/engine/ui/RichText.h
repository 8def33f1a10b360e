#pragma once
// Rich-text markup of labels: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (also quoted values),
// nested and closed by </color>; <b>, <i> and their closers mark style; <size=..> is accepted and
// ignored. A tag that is not understood, malformed, or closes nothing is shown as written. The escapes
// \UXXXXXXXX and \uXXXX (hex) stand for one character, as emoji are passed in text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/TextRun.h"

namespace eng {

class RichText {
public:
    // Runs in reading order; neighbouring runs always differ in style. A tag colour keeps the
    // alpha of `base` multiplied in, so fading a label fades its coloured parts too.
    static std::vector<TextRun> Parse(std::string_view text, Color base, bool richText = true);
    // The text as shown, without markup.
    static std::string Plain(std::string_view text, bool richText = true);
};

}  // namespace eng
