#pragma once
// What a read failed on and where: the message, and the path to the field built while the failure
// unwinds (innermost first), so a successful read pays nothing for it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/ReadResult.h"

namespace eng::serial::detail {

class ReadContext {
public:
    // Nesting deeper than this is refused, so hostile text cannot exhaust the stack.
    static constexpr int kMaxDepth = 512;

    bool Fail(std::string_view message);
    // While unwinding from a failure: the failed value was this key of an object / element of an array.
    void AddKey(std::string_view key);
    void AddIndex(std::size_t index);

    // "at 'inventory[2].amount': expected an integer"
    ReadResult Result() const;
    // Keys given more than once in one object (the last one is read) are noted here when set: the
    // key, or its whole path ("playerData.coins") when reading field by field.
    std::vector<std::string>* duplicates = nullptr;
    void NoteDuplicate(std::string_view key);
    const std::string& Message() const { return message_; }

    int depth = 0;
    // Set by failures of the text itself (malformed, truncated, too deep): nothing after them can be
    // read, whereas a value of the wrong type or range can be stepped over.
    bool malformed = false;

    // Field-by-field reading: a field that cannot be read is noted, left at its default and stepped
    // over, and the read goes on. Off (null) for an ordinary read, which stops at the first failure.
    std::vector<std::string>* resets = nullptr;
    bool lenient() const { return resets != nullptr; }
    // The path of the value being read, kept only while reading field by field.
    void EnterKey(std::string_view key);
    void EnterIndex(std::size_t index);
    void Leave() { path_.pop_back(); }
    // Notes the failed value at the current path and forgets the failure.
    void NoteReset();

private:
    struct Step {
        std::string key;
        std::size_t index = 0;
        bool isIndex = false;
    };
    std::string PathText() const;

    std::string message_;
    std::vector<Step> trail_;
    std::vector<Step> path_;
};

}  // namespace eng::serial::detail
