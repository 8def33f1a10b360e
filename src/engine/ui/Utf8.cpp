/*
 * Counts, cuts, edits and cleans UTF-8 text held in byte strings. Length, Truncate and PopBack
 * find code points just by telling continuation bytes from the others, so they rely on valid
 * input; text of unknown origin has to go through Sanitize first. Sanitize is the strict part and
 * decodes each sequence with SequenceAt.
 */
#include "engine/ui/Utf8.h"

namespace eng::utf8 {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid sequence at text[i], or 0 when it is not valid UTF-8.
size_t SequenceAt(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this check also keeps the loop below
    // inside the text.
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(d)) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // The smallest value that needs each length, indexed by length. The bytes C0 80 decode to 0
    // with n = 2, below 0x80, so this overlong form is refused.
    static constexpr uint32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

size_t Length(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) {
        if (!IsContinuation(c)) ++n;
    }
    return n;
}

std::string_view Truncate(std::string_view text, size_t maxCodePoints) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        // Tested at a lead byte before it is counted, so the cut never splits a sequence, and a
        // limit of 0 gives an empty view.
        if (seen == maxCodePoints) return text.substr(0, i);
        ++seen;
    }
    return text;
}

bool PopBack(std::string& text) {
    if (text.empty()) return false;
    size_t i = text.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text[i]))) --i;
    text.erase(i);
    return true;
}

bool Append(std::string& text, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp < 0x80) {
        text += static_cast<char>(cp);
    } else if (cp < 0x800) {
        text += static_cast<char>(0xC0 | (cp >> 6));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC.
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (cp >> 18));
        text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return true;
}

std::string Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceAt(text, i);
        if (n == 0) {
            // Skips a single byte, so in E2 41 the stray E2 goes and the "A" survives.
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace eng::utf8
