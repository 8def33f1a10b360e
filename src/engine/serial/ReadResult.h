#pragma once
// The outcome of reading JSON into a record.
#include <string>

namespace eng::serial {

struct ReadResult {
    bool ok = true;
    std::string error;  // e.g. "at 'inventory[2].amount': expected an integer"
    explicit operator bool() const { return ok; }
};

}  // namespace eng::serial
