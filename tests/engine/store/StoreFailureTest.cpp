/*
 * Checks how SettingsStore fails: opening something that is not a store, and a write the system
 * refuses. Both tests work in the fixture's temporary folder and judge a failure by three signs
 * together: the returned value, lastError() and the recorded log lines. The first test runs in
 * this process, one fresh store per bad path. The second runs its whole sequence in a child
 * process, whose exit code carries the verdict back.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/TempFolder.h"

namespace {

using eng::SettingsStore;
namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a vanished file also fails the
// comparisons with the original text.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class StoreFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        // Only printing stops: lines are still recorded, and the tests count and search them.
        eng::Log::SetPrinting(false);  // the failures below are expected
    }
    void TearDown() override { eng::Log::SetPrinting(true); }
    TempFolder dir;
};

// Run as root too, so none of these relies on file permissions.
TEST_F(StoreFailureTest, UnopenableFileIsOneErrorLineAndAClosedStore) {
    const std::string notStore(4096, '#');
    WriteFile(dir / "plain-file", "not a folder");
    WriteFile(dir / "notes.txt", notStore);
    WriteFile(dir / "tiny.txt", "{\"coins\":20}");
    const struct {
        const char* name;
        fs::path file;
    } cases[] = {
        {"parent is a regular file", dir / "plain-file/settings.db"},
        {"a folder", dir.path()},
        {"a file that is not a store", dir / "notes.txt"},
        {"a short file that is not a store", dir / "tiny.txt"},
        {"no file at all", fs::path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The line counts below are exact, so lines from the previous case must go first.
        eng::Log::Clear();
        SettingsStore store;
        EXPECT_FALSE(store.Open(c.file));
        EXPECT_FALSE(store.isOpen());
        const std::string error = store.lastError();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
        ASSERT_EQ(eng::Log::Lines().size(), 1u);
        EXPECT_EQ(eng::Log::Lines()[0].level, eng::LogLevel::Error);
        EXPECT_NE(eng::Log::Lines()[0].text.find(error), std::string::npos) << eng::Log::Lines()[0].text;

        // A closed store refuses everything, each time saying so.
        EXPECT_FALSE(store.SetString("PlayerData", "{}"));
        EXPECT_FALSE(store.SetStrings({{"a", "b"}}));
        EXPECT_FALSE(store.DeleteKey("PlayerData"));
        EXPECT_EQ(store.GetString("PlayerData"), std::nullopt);
        EXPECT_NE(store.lastError(), "");
        // One line from the failed Open plus one for each of the four refused calls; asking for
        // lastError() adds none.
        EXPECT_EQ(eng::Log::Lines().size(), 5u);
    }
    // The player's own files are left as they were.
    EXPECT_EQ(ReadFile(dir / "notes.txt"), notStore);
    EXPECT_EQ(ReadFile(dir / "tiny.txt"), "{\"coins\":20}");
    EXPECT_EQ(ReadFile(dir / "plain-file"), "not a folder");
}

// The file-size limit makes the disk refuse a large write, as a full disk would; it runs in a child
// process so the limit cannot touch anything else the tests write.
TEST_F(StoreFailureTest, FailedWriteReportsFalseAndKeepsTheOldValue) {
    const fs::path file = dir / "settings.db";
    const auto check = [&] {
        auto fail = [](const char* why) {
            std::fprintf(stderr, "%s\n", why);
            // Any status but 0 fails the parent's check, and _Exit ends the child at once without
            // running exit handlers.
            std::_Exit(1);
        };
        SettingsStore store;
        if (!store.Open(file) || !store.SetString("PlayerData", "old")) fail("setup failed");
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Only the soft limit drops, so the child may raise it again later. The 1 MiB value is
        // four times this 256 KiB limit.
        small.rlim_cur = 256 * 1024;
        // By default this signal kills the process; ignored, the oversized write returns an error
        // the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        eng::Log::Clear();
        const std::string big(1 << 20, 'x');
        if (store.SetString("PlayerData", big)) fail("the refused write reported success");
        if (store.SetStrings({{"a", "b"}, {"PlayerData", big}})) fail("the refused batch reported success");
        if (store.lastError().empty()) fail("no lastError");
        if (!eng::Log::Contains("cannot write", eng::LogLevel::Error)) fail("no error line");
        if (store.GetString("PlayerData") != "old") fail("old value lost");
        // The small pair would fit by itself, so finding it would mean the batch was not all or
        // nothing.
        if (store.HasKey("a")) fail("half a batch stored");
        setrlimit(RLIMIT_FSIZE, &saved);
        if (!store.SetString("PlayerData", big)) fail("the store did not recover");
        store.Close();
        // Reopening reads the value back from the file, not from the open store's state.
        if (!store.Open(file) || store.GetString("PlayerData") != big) fail("the recovered write was lost");
        std::_Exit(0);
    };
#if GTEST_HAS_DEATH_TEST
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
#else
    (void)check;
    GTEST_SKIP() << "the full disk is a file size limit in a child process; a program under node has none";
#endif
}

}  // namespace
