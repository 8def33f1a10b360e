#pragma once
// Where a script's lines come from: a file's text, standard input, the in-window panel.
#include <string>

namespace eng {

class ScriptSource {
public:
    enum class Read {
        Line,     // `line` holds the next line (without its line break)
        Pending,  // nothing yet; ask again next frame
        End,      // no more lines, ever
    };
    virtual ~ScriptSource() = default;
    virtual Read Next(std::string& line) = 0;
};

}  // namespace eng
