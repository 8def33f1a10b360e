#pragma once
// The answer of the time service; other fields of the reply are ignored.
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

namespace game {

struct ServerTimeResponse {
    std::string datetime;
    int64_t unixtime = 0;
};
BOOST_DESCRIBE_STRUCT(ServerTimeResponse, (), (datetime, unixtime))

}  // namespace game
