#pragma once
// A stretch of label text drawn in one style.
#include <string>

#include "engine/ui/Color.h"

namespace eng {

struct TextRun {
    std::string text;  // UTF-8
    Color color;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace eng
