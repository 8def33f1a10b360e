/*
 * Scans JSON text with one pointer, p_, which moves towards end_ as values are read or skipped.
 * Numbers pass through ScanNumber, which applies the JSON grammar, before they are converted;
 * strings pass through ScanString, which finds the closing quote, and through Unescape when a
 * backslash was seen. Skipping uses the same scanners, so the value of an unknown key must be well
 * formed too. Failures come in two kinds: Syntax sets malformed, which ends the read, while a
 * plain Fail leaves a field-by-field caller free to step over the value and go on.
 */
#include "engine/serial/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace eng::serial::detail {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a number token too large or too small for its type was too small: a tiny value reads as
// zero, a huge one is an error. Decided by the decimal exponent of its first significant digit.
bool IsUnderflow(const char* first, const char* last) {
    const char* q = first;
    if (q < last && *q == '-') ++q;
    // The number is seen as 0.ddd times a power of ten, and magnitude is that power before the
    // exponent is added: 123.4 gives 3, 0.001 gives -2.
    long magnitude = 0;
    bool significant = false;
    for (; q < last && IsDigit(*q); ++q) {
        if (*q != '0') significant = true;
        if (significant) ++magnitude;
    }
    if (q < last && *q == '.') {
        for (++q; q < last && IsDigit(*q); ++q) {
            // Digits after the first significant one do not move the decimal point, so they are
            // passed over.
            if (significant) continue;
            if (*q != '0')
                significant = true;
            else
                --magnitude;
        }
    }
    if (!significant) return true;
    long exponent = 0;
    if (q < last && (*q == 'e' || *q == 'E')) {
        ++q;
        const bool negative = q < last && *q == '-';
        if (q < last && (*q == '-' || *q == '+')) ++q;
        // The cap keeps a very long exponent from overflowing the long; 100000 is already far
        // outside the range of a double.
        for (; q < last && IsDigit(*q); ++q) exponent = std::min(exponent * 10 + (*q - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    // The sign is enough, because the caller already knows the value is out of range: 1e-50 gives
    // 1 - 50 = -49, too small, and 1e39 gives 40, too large.
    return magnitude + exponent < 0;
}

bool IsNegative(const char* first) {
    return *first == '-';
}

// Encodes one code point in one to four bytes: U+00E9 becomes C3 A9, U+1F600 becomes F0 9F 98 80.
// Surrogates must not get here; Unescape joins or refuses them first.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads exactly four hex digits, so 00e9 gives 233. On failure out may hold a partial value, which
// the callers do not use.
bool ReadHex4(const char* p, const char* last, uint32_t& out) {
    if (last - p < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
        out = out * 16 + d;
    }
    return true;
}

}  // namespace

// The offset is taken from p_ at the time of the call. ScanNumber has not moved p_ when it fails,
// so it reports the start of the number; Unescape runs after the whole string was scanned, so its
// errors point behind the closing quote.
bool JsonReader::Syntax(const char* message) {
    malformed = true;
    return Fail(std::string(message) + " (offset " + std::to_string(p_ - begin_) + ")");
}

// At the end of the text the document itself is cut short, which no caller can step over.
// Otherwise the value may just be of another type, so malformed stays clear; if it is no JSON at
// all, the SkipValue that follows in a field-by-field read finds out.
bool JsonReader::WrongType(const char* message) {
    return p_ == end_ ? Syntax("unexpected end of text") : Fail(message);
}

bool JsonReader::ReadBool(bool& out) {
    SkipSpace();
    if (end_ - p_ >= 4 && std::memcmp(p_, "true", 4) == 0) {
        out = true;
        p_ += 4;
        return true;
    }
    if (end_ - p_ >= 5 && std::memcmp(p_, "false", 5) == 0) {
        out = false;
        p_ += 5;
        return true;
    }
    return WrongType("expected true or false");
}

// Checks the token before std::from_chars sees it, since that would also take forms JSON does not
// have, such as 1. or 007. A leading zero stands alone: 012 scans as 0 and leaves 12 unread. p_
// moves on success only, and integral turns false at a point or exponent, even for a whole value
// such as 2.0.
bool JsonReader::ScanNumber(const char*& first, bool& integral) {
    const char* q = p_;
    first = q;
    if (q < end_ && *q == '-') ++q;
    if (q < end_ && *q == '0') {
        ++q;
    } else if (q < end_ && IsDigit(*q)) {
        while (q < end_ && IsDigit(*q)) ++q;
    } else {
        return Syntax("malformed number");
    }
    integral = true;
    if (q < end_ && *q == '.') {
        integral = false;
        ++q;
        if (q == end_ || !IsDigit(*q)) return Syntax("malformed number");
        while (q < end_ && IsDigit(*q)) ++q;
    }
    if (q < end_ && (*q == 'e' || *q == 'E')) {
        integral = false;
        ++q;
        if (q < end_ && (*q == '+' || *q == '-')) ++q;
        if (q == end_ || !IsDigit(*q)) return Syntax("malformed number");
        while (q < end_ && IsDigit(*q)) ++q;
    }
    p_ = q;
    return true;
}

bool JsonReader::ReadSigned(int64_t& out, int64_t min, int64_t max) {
    SkipSpace();
    if (p_ == end_ || (*p_ != '-' && !IsDigit(*p_))) return WrongType("expected an integer");
    const char* first;
    bool integral;
    if (!ScanNumber(first, integral)) return false;
    int64_t v = 0;
    if (integral) {
        if (std::from_chars(first, p_, v).ec != std::errc()) return Fail("integer out of range");
    } else {
        // 2.0 or 1e3 are whole numbers written another way; a fraction is not an integer.
        double d = 0;
        const auto r = std::from_chars(first, p_, d);
        if (r.ec != std::errc() || d != std::floor(d)) return Fail("expected an integer");
        // Casting a double outside the range of int64_t is undefined, so the bound lies just
        // inside 2^63, about 9.223e18. The limits of the field itself are checked after the cast.
        if (d < -9.2e18 || d > 9.2e18) return Fail("integer out of range");
        v = static_cast<int64_t>(d);
    }
    if (v < min || v > max) return Fail("integer out of range");
    out = v;
    return true;
}

bool JsonReader::ReadUnsigned(uint64_t& out, uint64_t max) {
    SkipSpace();
    if (p_ == end_ || (*p_ != '-' && !IsDigit(*p_))) return WrongType("expected an integer");
    const char* first;
    bool integral;
    if (!ScanNumber(first, integral)) return false;
    uint64_t v = 0;
    if (integral) {
        // std::from_chars takes no minus sign for an unsigned type, so negative tokens are handled
        // apart.
        if (IsNegative(first)) {
            // Only a negative zero fits an unsigned field.
            if (p_ - first != 2 || first[1] != '0') return Fail("integer out of range");
        } else if (std::from_chars(first, p_, v).ec != std::errc()) {
            return Fail("integer out of range");
        }
    } else {
        double d = 0;
        const auto r = std::from_chars(first, p_, d);
        if (r.ec != std::errc() || d != std::floor(d)) return Fail("expected an integer");
        // The bound lies just inside 2^64, about 1.845e19, to keep the cast defined. -0.0 passes,
        // as it does not compare below zero.
        if (d < 0 || d > 1.8e19) return Fail("integer out of range");
        v = static_cast<uint64_t>(d);
    }
    if (v > max) return Fail("integer out of range");
    out = v;
    return true;
}

bool JsonReader::ReadFloat(float& out) {
    SkipSpace();
    if (p_ == end_ || (*p_ != '-' && !IsDigit(*p_))) return WrongType("expected a number");
    const char* first;
    bool integral;
    if (!ScanNumber(first, integral)) return false;
    // Read as a float directly: going through double would round twice.
    float v = 0;
    const auto r = std::from_chars(first, p_, v);
    // std::from_chars reports too large and too small with the same code and leaves v unchanged.
    // So 1e-60 becomes zero with its sign kept, while 1e60 is an error.
    if (r.ec == std::errc::result_out_of_range && IsUnderflow(first, p_)) {
        v = IsNegative(first) ? -0.f : 0.f;
    } else if (r.ec != std::errc()) {
        return Fail("number out of range");
    }
    out = v;
    return true;
}

bool JsonReader::ReadDouble(double& out) {
    SkipSpace();
    if (p_ == end_ || (*p_ != '-' && !IsDigit(*p_))) return WrongType("expected a number");
    const char* first;
    bool integral;
    if (!ScanNumber(first, integral)) return false;
    double v = 0;
    const auto r = std::from_chars(first, p_, v);
    // As in ReadFloat, but with the limits of a double: 1e-60 is an ordinary value here, 1e-400
    // reads as zero and 1e400 fails.
    if (r.ec == std::errc::result_out_of_range && IsUnderflow(first, p_)) {
        v = IsNegative(first) ? -0.0 : 0.0;
    } else if (r.ec != std::errc()) {
        return Fail("number out of range");
    }
    out = v;
    return true;
}

// The caller must have seen the opening quote at p_. On success first and last enclose the raw
// text without its quotes, and p_ is behind the closing one. Escapes are stepped over as pairs, so
// \" does not end the string; whether they are valid is for Unescape to decide.
bool JsonReader::ScanString(const char*& first, const char*& last, bool& escaped) {
    ++p_;  // the opening quote
    first = p_;
    escaped = false;
    while (p_ < end_) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // would be refused below as control characters.
        const unsigned char c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            last = p_++;
            return true;
        }
        if (c == '\\') {
            escaped = true;
            if (end_ - p_ < 2) break;
            p_ += 2;
            continue;
        }
        if (c < 0x20) return Syntax("control character in string");
        ++p_;
    }
    // Also reached by a lone backslash at the very end; the error then names the end of the text
    // as its offset.
    p_ = end_;
    return Syntax("unexpected end of text");
}

bool JsonReader::Unescape(const char* first, const char* last, std::string& out) {
    out.clear();
    const char* q = first;
    while (q < last) {
        const char* run = q;
        while (q < last && *q != '\\') ++q;
        // Text between two escapes is copied in one piece.
        out.append(run, static_cast<std::size_t>(q - run));
        if (q == last) break;
        ++q;  // the backslash; ScanString saw a character after it
        const char c = *q++;
        switch (c) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                uint32_t cp;
                if (!ReadHex4(q, last, cp)) return Syntax("bad escape in string");
                q += 4;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    // A high surrogate must be followed by an escaped low one.
                    uint32_t low;
                    if (last - q < 6 || q[0] != '\\' || q[1] != 'u' || !ReadHex4(q + 2, last, low) ||
                        low < 0xDC00 || low > 0xDFFF)
                        return Syntax("bad escape in string");
                    q += 6;
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    // A low surrogate with no high one before it is not a character and has no
                    // UTF-8 form.
                    return Syntax("bad escape in string");
                }
                AppendUtf8(out, cp);
                break;
            }
            default:
                return Syntax("bad escape in string");
        }
    }
    return true;
}

bool JsonReader::ReadString(std::string& out) {
    SkipSpace();
    if (p_ == end_ || *p_ != '"') return WrongType("expected a string");
    const char* first;
    const char* last = nullptr;
    bool escaped;
    if (!ScanString(first, last, escaped)) return false;
    // Without escapes the raw text is the value, so it is copied straight from the source.
    if (!escaped) {
        out.assign(first, static_cast<std::size_t>(last - first));
        return true;
    }
    return Unescape(first, last, out);
}

bool JsonReader::ReadKeySlow(std::string_view& key) {
    SkipSpace();
    if (p_ == end_) return Syntax("unexpected end of text");
    if (*p_ != '"') return Syntax("expected a key");
    const char* first;
    const char* last = nullptr;
    bool escaped;
    if (!ScanString(first, last, escaped)) return false;
    if (escaped) {
        // A plain key is a view into the text, but an unescaped one needs storage. Each nesting
        // level has its own string, because the outer object still uses its key after the keys of
        // a nested object were read.
        const auto level = static_cast<std::size_t>(depth < 0 ? 0 : depth);
        while (keys_.size() <= level) keys_.emplace_back();
        if (!Unescape(first, last, keys_[level])) return false;
        key = keys_[level];
    } else {
        key = std::string_view(first, static_cast<std::size_t>(last - first));
    }
    SkipSpace();
    if (p_ == end_) return Syntax("unexpected end of text");
    if (*p_ != ':') return Syntax("expected ':'");
    ++p_;
    return true;
}

bool JsonReader::SkipValue() {
    SkipSpace();
    if (p_ == end_) return Syntax("unexpected end of text");
    switch (*p_) {
        case '"': {
            const char* first;
            const char* last = nullptr;
            bool escaped;
            if (!ScanString(first, last, escaped)) return false;
            // The result in skipped_ is not used; unescaping checks the escapes, so a skipped
            // string is held to the same rules as one that is read.
            return !escaped || Unescape(first, last, skipped_);
        }
        case '{':
        case '[':
            return SkipNested();
        case 't':
            if (end_ - p_ >= 4 && std::memcmp(p_, "true", 4) == 0) {
                p_ += 4;
                return true;
            }
            break;
        case 'f':
            if (end_ - p_ >= 5 && std::memcmp(p_, "false", 5) == 0) {
                p_ += 5;
                return true;
            }
            break;
        case 'n':
            if (TryNull()) return true;
            break;
        default:
            if (*p_ == '-' || IsDigit(*p_)) {
                const char* first;
                bool integral;
                return ScanNumber(first, integral);
            }
    }
    return Syntax("expected a value");
}

// Expects p_ at an opening bracket or brace. It and SkipValue call each other, one round per
// nesting level, and keys are checked like those of a record.
bool JsonReader::SkipNested() {
    bool empty = false;
    if (*p_ == '[') {
        if (!BeginArray(empty)) return false;
        if (empty) return true;
        for (;;) {
            if (!SkipValue()) return false;
            const int next = NextElement();
            if (next <= 0) return next == 0;
        }
    }
    if (!BeginObject(empty)) return false;
    if (empty) return true;
    for (;;) {
        std::string_view key;
        if (!ReadKey(key) || !SkipValue()) return false;
        const int next = NextMember();
        if (next <= 0) return next == 0;
    }
}

// Also hands back the source text of the value. White space is skipped first so that the slice
// starts at the value itself; it is a view, valid for as long as the document text.
bool JsonReader::SkipValue(std::string_view& text) {
    SkipSpace();
    const char* first = p_;
    if (!SkipValue()) return false;
    text = std::string_view(first, static_cast<std::size_t>(p_ - first));
    return true;
}

bool JsonReader::Finish() {
    SkipSpace();
    return p_ == end_ || Syntax("unexpected text after the document");
}

}  // namespace eng::serial::detail
