#pragma once
// Appends JSON text straight into one std::string. The string's spare room is written through a raw
// cursor, so a field costs a bounds check and a copy, never an allocation of its own.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/serial/DigitText.h"
#include "engine/serial/FloatText.h"

namespace eng::serial::detail {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) { Resume(); }
    ~JsonWriter() { Flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Makes room for `n` more characters at the cursor.
    void Need(std::size_t n) {
        if (static_cast<std::size_t>(end_ - cur_) < n) Grow(n);
    }
    void Put(char c) {
        Need(1);
        *cur_++ = c;
    }
    void Put(const char* text, std::size_t n) {
        Need(n);
        std::memcpy(cur_, text, n);
        cur_ += n;
    }
    // A copy whose length the compiler knows becomes a few moves instead of a call to memcpy.
    template <std::size_t N>
    void PutFixed(const char* text) {
        Need(N);
        PutFixedInRoom<N>(text);
    }
    template <std::size_t N>
    void Literal(const char (&text)[N]) {
        Put(text, N - 1);
    }

    void Bool(bool v) {
        Need(kBoolRoom);
        BoolInRoom(v);
    }
    template <class I>
    void Integer(I v) {
        Need(kIntegerRoom);
        IntegerInRoom(v);
    }
    // Shortest text that reads back as the same value. JSON has no NaN or infinity: those are
    // written as 0, so the document always stays readable.
    void Float(float v) {
        Need(kFloatRoom);
        FloatInRoom(v);
    }

    // The same without the bounds check, for a run of fields whose room one Need() has made.
    static constexpr std::size_t kBoolRoom = 8;
    static constexpr std::size_t kIntegerRoom = 24;
    static constexpr std::size_t kFloatRoom = 32;
    // Flags are as often either way: the word is picked by index, not by a branch.
    void BoolInRoom(bool v) {
        static constexpr char kWords[2][8] = {"false", "true"};
        std::memcpy(cur_, kWords[v], 8);
        cur_ += 5 - static_cast<int>(v);
    }
    template <class I>
    void IntegerInRoom(I v) {
        static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
        // Stamps are a save's long numbers: eight digits at a time beats a loop over digit pairs.
        if constexpr (sizeof(I) == 8) {
            if (v >= I{100000000} && static_cast<uint64_t>(v) < 10000000000000000ull) {
                cur_ = WriteLongDecimal(cur_, static_cast<uint64_t>(v));
                return;
            }
        }
        cur_ = std::to_chars(cur_, end_, v).ptr;
    }
    template <std::size_t N>
    void PutFixedInRoom(const char* text) {
        std::memcpy(cur_, text, N);
        cur_ += N;
    }
    void FloatInRoom(float v) {
        if (std::isfinite(v))
            cur_ = WriteShortestFloat(cur_, v);
        else
            *cur_++ = '0';
    }
    void PutInRoom(char c) { *cur_++ = c; }
    void Double(double v);
    void String(std::string_view s);

    // The string holds exactly the text written so far; Resume() must follow before writing on.
    // Used around code that appends to the string itself (Codec<T>::Write).
    void Flush() { out_.resize(static_cast<std::size_t>(cur_ - out_.data())); }
    void Resume();
    std::string& Out() { return out_; }

private:
    void Grow(std::size_t n);
    void Extend(std::size_t used, std::size_t n);

    std::string& out_;
    char* cur_ = nullptr;
    char* end_ = nullptr;
};

}  // namespace eng::serial::detail
