#include "engine/serial/JsonWriter.h"

#include <algorithm>
#include <cmath>

namespace eng::serial::detail {

namespace {
// Spare room is handed out a chunk at a time: resize() zero-fills what it adds, and a chunk that is
// still in cache when it is written makes that nearly free.
constexpr std::size_t kChunk = 16 * 1024;
}  // namespace

void JsonWriter::Resume() {
    Extend(out_.size(), 64);
}

void JsonWriter::Grow(std::size_t n) {
    Extend(static_cast<std::size_t>(cur_ - out_.data()), n);
}

void JsonWriter::Extend(std::size_t used, std::size_t n) {
    std::size_t capacity = out_.capacity();
    if (used + n > capacity) {
        out_.reserve(std::max(used + n, capacity * 2));
        capacity = out_.capacity();
    }
    out_.resize(std::min(capacity, used + std::max(n, kChunk)));
    cur_ = out_.data() + used;
    end_ = out_.data() + out_.size();
}

// std::to_chars without a format gives the shortest text that reads back as the same double.
void JsonWriter::Double(double v) {
    Need(32);
    if (!std::isfinite(v)) {
        *cur_++ = '0';
        return;
    }
    cur_ = std::to_chars(cur_, end_, v).ptr;
}

void JsonWriter::String(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    Need(s.size() + 2);
    *cur_++ = '"';
    const char* p = s.data();
    const char* const e = p + s.size();
    while (p < e) {
        // Copy the longest run that needs no escaping in one go; UTF-8 bytes pass through as they are.
        const char* run = p;
        while (p < e) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c < 0x20 || c == '"' || c == '\\') break;
            ++p;
        }
        if (p > run) {
            const std::size_t n = static_cast<std::size_t>(p - run);
            std::memcpy(cur_, run, n);
            cur_ += n;
        }
        if (p == e) break;
        // An escape is at most 6 characters; the reserve above counted 1 for this byte.
        Need(static_cast<std::size_t>(e - p) + 6 + 1);
        const unsigned char c = static_cast<unsigned char>(*p++);
        *cur_++ = '\\';
        switch (c) {
            case '"':
                *cur_++ = '"';
                break;
            case '\\':
                *cur_++ = '\\';
                break;
            case '\n':
                *cur_++ = 'n';
                break;
            case '\r':
                *cur_++ = 'r';
                break;
            case '\t':
                *cur_++ = 't';
                break;
            case '\b':
                *cur_++ = 'b';
                break;
            case '\f':
                *cur_++ = 'f';
                break;
            default:
                *cur_++ = 'u';
                *cur_++ = '0';
                *cur_++ = '0';
                *cur_++ = kHex[c >> 4];
                *cur_++ = kHex[c & 0xF];
        }
    }
    *cur_++ = '"';
}

}  // namespace eng::serial::detail
