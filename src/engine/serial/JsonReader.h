#pragma once
// A pull parser over JSON text: the record readers ask for exactly the value they expect next and the
// text is never turned into a tree. Every call reports failure by returning false with the reason in
// the context; nothing throws and nothing reads past the end of the text.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/serial/ReadContext.h"

namespace eng::serial::detail {

class JsonReader : public ReadContext {
public:
    explicit JsonReader(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    // Consumes a `null` if one comes next.
    bool TryNull() {
        SkipSpace();
        if (end_ - p_ >= 4 && p_[0] == 'n' && p_[1] == 'u' && p_[2] == 'l' && p_[3] == 'l') {
            p_ += 4;
            return true;
        }
        return false;
    }

    bool ReadBool(bool& out);
    bool ReadSigned(int64_t& out, int64_t min, int64_t max);
    bool ReadUnsigned(uint64_t& out, uint64_t max);
    bool ReadFloat(float& out);
    bool ReadDouble(double& out);
    bool ReadString(std::string& out);

    // Objects: BeginObject, then while not empty: ReadKey, the value, NextMember.
    bool BeginObject(bool& empty) { return BeginContainer('{', '}', "expected an object", empty); }
    // The key and its ':'. The view stays valid until the next key of the same object is read.
    bool ReadKey(std::string_view& key) {
        SkipSpace();
        const char* start = p_;
        if (p_ < end_ && *p_ == '"') {
            const char* q = p_ + 1;
            while (q < end_ && *q != '"' && *q != '\\' && static_cast<unsigned char>(*q) >= 0x20) ++q;
            if (q < end_ && *q == '"') {
                key = std::string_view(p_ + 1, static_cast<std::size_t>(q - p_ - 1));
                p_ = q + 1;
                SkipSpace();
                if (p_ < end_ && *p_ == ':') {
                    ++p_;
                    return true;
                }
            }
        }
        p_ = start;
        return ReadKeySlow(key);
    }
    // After a member: 1 when another follows, 0 at the closing brace, -1 on malformed text.
    int NextMember() { return NextItem('}', "expected ',' or '}'"); }

    bool BeginArray(bool& empty) { return BeginContainer('[', ']', "expected an array", empty); }
    int NextElement() { return NextItem(']', "expected ',' or ']'"); }

    // Checks and steps over one value of any kind; `text` receives its exact text.
    bool SkipValue();
    bool SkipValue(std::string_view& text);
    // Only white space may follow the document.
    bool Finish();

    // Where the reader stands, to go back to it and step over a value that could not be read.
    struct Mark {
        const char* p;
        int depth;
    };
    Mark Here() {
        SkipSpace();
        return {p_, depth};
    }
    void Rewind(Mark m) {
        p_ = m.p;
        depth = m.depth;
    }

private:
    bool BeginContainer(char open, char close, const char* wrongType, bool& empty) {
        SkipSpace();
        if (p_ < end_ && *p_ == open) {
            if (depth + 1 > kMaxDepth) return Syntax("nesting too deep");
            ++depth;
            ++p_;
            SkipSpace();
            empty = p_ < end_ && *p_ == close;
            if (empty) {
                ++p_;
                --depth;
            }
            return true;
        }
        return p_ == end_ ? Syntax("unexpected end of text") : Fail(wrongType);
    }
    int NextItem(char close, const char* expected) {
        SkipSpace();
        if (p_ < end_) {
            if (*p_ == ',') {
                ++p_;
                return 1;
            }
            if (*p_ == close) {
                ++p_;
                --depth;
                return 0;
            }
        }
        Syntax(p_ == end_ ? "unexpected end of text" : expected);
        return -1;
    }

    bool ReadKeySlow(std::string_view& key);
    // A malformed-text failure: the message carries the offset into the text.
    bool Syntax(const char* message);
    bool WrongType(const char* message);
    // Steps over a number; `integral` when it has neither fraction nor exponent.
    bool ScanNumber(const char*& first, bool& integral);
    // Steps over a string; [first, last) is its raw content between the quotes.
    bool ScanString(const char*& first, const char*& last, bool& escaped);
    bool Unescape(const char* first, const char* last, std::string& out);
    bool SkipNested();

    const char* begin_;
    const char* p_;
    const char* end_;
    // Unescaped keys, one per nesting level, so an outer key's view survives the inner members.
    std::deque<std::string> keys_;
    std::string skipped_;
};

}  // namespace eng::serial::detail
