#pragma once
// An image by name as authored content refers to it ("Icons/Carrot"); the renderer and the
// interface look the picture up by this name. Authored as a plain string.
#include <string>

namespace eng {

struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace eng
