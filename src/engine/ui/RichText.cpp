/*
 * Scans text from left to right, turning tags into changes of the current style and the rest into
 * runs. At each position Run tries a tag, then an escape, then hands a single byte to Emit, which
 * extends the last run if the style is unchanged. ApplyTag alters the parser's state only once it
 * has accepted a tag, so a rejected one is printed literally. A Parser serves one string, as Run
 * moves its result out.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

#include "engine/ui/Utf8.h"

namespace eng {

namespace {

struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const Style& o) const { return color == o.color && bold == o.bold && italic == o.italic; }
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both opener and closer.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// One character that is not a hex digit rejects the whole value. Callers pass four or eight
// digits, which fit in 32 bits.
std::optional<uint32_t> Hex(std::string_view digits) {
    uint32_t v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return v;
}

class Parser {
public:
    Parser(Color base, bool rich) : base_(base), rich_(rich) { style_.color = base; }

    std::vector<TextRun> Run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (rich_ && c == '<') {
                // In "a < b <b>" the first candidate is " b <b", which holds another '<', so the
                // first '<' is printed and the second opens the tag.
                const size_t close = text.find('>', i + 1);
                // A '<' inside the candidate means this one is not a tag opener.
                if (close != std::string_view::npos &&
                    text.substr(i + 1, close - i - 1).find('<') == std::string_view::npos &&
                    ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Does not depend on rich_, so escapes are decoded even when markup is off.
            if (c == '\\' && i + 1 < text.size() && (text[i + 1] == 'U' || text[i + 1] == 'u')) {
                const size_t digits = text[i + 1] == 'U' ? 8 : 4;
                if (i + 2 + digits <= text.size()) {
                    std::string decoded;
                    // If the digits are not hex or the code point is refused, only the backslash
                    // is emitted here and the rest follows as ordinary text.
                    if (auto cp = Hex(text.substr(i + 2, digits)); cp && utf8::Append(decoded, *cp)) {
                        Emit(decoded);
                        i += 2 + digits;
                        continue;
                    }
                }
            }
            // Going byte by byte does not split a UTF-8 character between runs: its bytes are
            // never '<' or a backslash, so the style cannot change inside it.
            Emit(text.substr(i, 1));
            ++i;
        }
        return std::move(runs_);
    }

private:
    bool ApplyTag(std::string_view tag) {
        if (tag.empty()) return false;
        const bool closing = tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        const size_t eq = tag.find('=');
        // Without '=' the position is npos and the name is the whole tag.
        const std::string_view name = tag.substr(0, eq);
        const bool hasValue = eq != std::string_view::npos;
        const std::string_view value = hasValue ? Unquote(tag.substr(eq + 1)) : std::string_view{};

        if (EqualsNoCase(name, "color")) {
            if (closing) {
                if (hasValue || colors_.empty()) return false;
                colors_.pop_back();
            } else {
                if (!hasValue) return false;
                auto color = Color::Parse(value);
                if (!color) return false;
                // Only the base alpha is multiplied in, not that of enclosing tags: an alpha of
                // 0.5 inside another 0.5 stays 0.5 over an opaque base.
                colors_.push_back(color->WithAlpha(color->a * base_.a));
            }
            // After a closer this restores the enclosing tag's colour, or the base when none is
            // open.
            style_.color = colors_.empty() ? base_ : colors_.back();
            return true;
        }
        if (EqualsNoCase(name, "b") || EqualsNoCase(name, "i")) {
            if (hasValue) return false;
            // Counted rather than switched, so in "<b><b>x</b>y</b>" the y is still bold.
            int& depth = EqualsNoCase(name, "b") ? bold_ : italic_;
            if (closing) {
                if (depth == 0) return false;
                --depth;
            } else {
                ++depth;
            }
            style_.bold = bold_ > 0;
            style_.italic = italic_ > 0;
            return true;
        }
        if (EqualsNoCase(name, "size")) {
            if (closing) {
                if (hasValue || sizes_ == 0) return false;
                --sizes_;
            } else {
                if (!hasValue || value.empty()) return false;
                // The count exists only so that a closer without an opener can be told apart and
                // shown.
                ++sizes_;
            }
            return true;
        }
        return false;
    }

    void Emit(std::string_view piece) {
        // Styles are compared only when text arrives, so an empty "<b></b>" between two letters
        // does not split their run.
        if (!runs_.empty() && runStyle_ == style_) {
            runs_.back().text.append(piece);
            return;
        }
        runs_.push_back(TextRun{std::string(piece), style_.color, style_.bold, style_.italic});
        runStyle_ = style_;
    }

    Color base_;
    bool rich_;
    Style style_;
    Style runStyle_;
    std::vector<Color> colors_;
    int bold_ = 0, italic_ = 0, sizes_ = 0;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color base, bool richText) {
    return Parser(base, richText).Run(text);
}

std::string RichText::Plain(std::string_view text, bool richText) {
    std::string out;
    for (const auto& run : Parse(text, Color::White(), richText)) out += run.text;
    return out;
}

}  // namespace eng
