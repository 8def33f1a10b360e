/*
 * Sends script text through a real pipe and checks how FdScriptSource cuts it into lines, with and
 * without blocking.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "engine/console/FdScriptSource.h"

namespace eng {
namespace {

// Closes whatever ends are still open; -1 marks a closed one, so none is closed twice.
struct Pipe {
    int fds[2]{-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        for (int fd : fds) {
            if (fd >= 0) ::close(fd);
        }
    }
    void Write(const std::string& s) {
        ASSERT_EQ(::write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
    }
    void CloseWriter() {
        ::close(fds[1]);
        fds[1] = -1;
    }
};

TEST(FdScriptSource, NonBlockingGivesWhatArrivedThenWaitsThenEnds) {
    Pipe p;
    FdScriptSource source(p.fds[0], false);
    std::string line;
    EXPECT_EQ(source.Next(line), ScriptSource::Read::Pending);
    // The carriage return is dropped with the line break, and "sta" waits until "te" and the end
    // of input complete it.
    p.Write("frames 1\r\nsta");
    ASSERT_EQ(source.Next(line), ScriptSource::Read::Line);
    EXPECT_EQ(line, "frames 1");
    EXPECT_EQ(source.Next(line), ScriptSource::Read::Pending) << "half a line is not a line";
    p.Write("te");
    p.CloseWriter();
    ASSERT_EQ(source.Next(line), ScriptSource::Read::Line);
    EXPECT_EQ(line, "state") << "the last line needs no line break";
    EXPECT_EQ(source.Next(line), ScriptSource::Read::End);
}

TEST(FdScriptSource, BlockingReadsEveryLineToTheEnd) {
    Pipe p;
    p.Write("a\n\nb\n");
    // Without closing the writer first, the blocking loop would wait forever after "b". The blank
    // line comes back as an empty string.
    p.CloseWriter();
    FdScriptSource source(p.fds[0], true);
    std::string line;
    std::vector<std::string> lines;
    while (source.Next(line) == ScriptSource::Read::Line) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace eng
