#pragma once
// Where the remote configuration comes from: nowhere, a JSON file, or an http(s) address.
#include <filesystem>
#include <string>
#include <string_view>

namespace services {

struct RemoteSource {
    enum class Kind { None, File, Url };
    Kind kind = Kind::None;
    // The address, or the file's path.
    std::string location;

    // "" is none, "http://..." or "https://..." an address, anything else a file path.
    static RemoteSource Parse(std::string_view text);
    bool configured() const { return kind != Kind::None; }
};

}  // namespace services
