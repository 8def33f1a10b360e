#pragma once
// Script lines read from a file descriptor (standard input). Blocking, it waits for each line
// (headless: the game pauses until the next command); non-blocking, a frame takes what has
// arrived and goes on (window: the picture keeps moving while nobody types).
#include <string>

#include "engine/console/ScriptSource.h"

namespace eng {

class FdScriptSource : public ScriptSource {
public:
    FdScriptSource(int fd, bool blocking);

    Read Next(std::string& line) override;

private:
    bool TakeLine(std::string& line);
    // Reads what is there (or waits for it when blocking); false at the end of input.
    bool Fill();

    int fd_;
    bool blocking_;
    bool ended_ = false;
    std::string buffered_;
};

}  // namespace eng
