/*
 * Cuts a byte stream into script lines. Next hands out buffered lines first and reads only when no
 * complete line is left, so several lines arriving in one read come out over several calls. Once a
 * fill fails, the ended flag stays set and any unfinished last line is delivered before End.
 */
#include "engine/console/FdScriptSource.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

FdScriptSource::FdScriptSource(int fd, bool blocking) : fd_(fd), blocking_(blocking) {}

bool FdScriptSource::TakeLine(std::string& line) {
    const size_t end = buffered_.find('\n');
    if (end == std::string::npos) return false;
    line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool FdScriptSource::Fill() {
    if (!blocking_) {
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, 0);
        // A timeout or an interrupted poll counts as success with no bytes added, which Next
        // recognises by the unchanged buffer size.
        if (ready <= 0) return ready == 0 || errno == EINTR;  // nothing yet
    }
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            buffered_.append(chunk, static_cast<size_t>(n));
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        return false;  // end of input or a read error: either way no more lines
    }
}

ScriptSource::Read FdScriptSource::Next(std::string& line) {
    while (!TakeLine(line)) {
        if (ended_) {
            if (buffered_.empty()) return Read::End;
            line = std::move(buffered_);  // a last line without a line break
            buffered_.clear();
            return Read::Line;
        }
        const size_t before = buffered_.size();
        if (!Fill()) {
            ended_ = true;
            continue;
        }
        // A partial line makes the buffer grow, so the loop tries again; only a fill that brought
        // nothing ends the call.
        if (!blocking_ && buffered_.size() == before) return Read::Pending;
    }
    return Read::Line;
}

}  // namespace eng
