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
    const std::string& Message() const { return message_; }

    int depth = 0;

private:
    struct Step {
        std::string key;
        std::size_t index = 0;
        bool isIndex = false;
    };
    std::string message_;
    std::vector<Step> trail_;
};

}  // namespace eng::serial::detail
