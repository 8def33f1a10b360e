#include <cctype>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreWriter.h"
#include "engine/store/TempFolder.h"

namespace {

using eng::SettingsStore;

constexpr size_t kValueSize = 2u << 20;

// The writer tells the parent, one byte each, when it starts a value (lower-case letter) and when
// that value is committed (the same letter in upper case). It writes until it is killed.
[[noreturn]] void Writer(const std::filesystem::path& file, int out) {
    SettingsStore store;
    if (!store.Open(file)) _exit(2);
    for (int i = 0;; ++i) {
        const char letter = static_cast<char>('a' + i % 26);
        if (write(out, &letter, 1) != 1) _exit(3);
        if (!store.SetString("PlayerData", std::string(kValueSize, letter))) _exit(4);
        const char done = static_cast<char>(std::toupper(letter));
        if (write(out, &done, 1) != 1) _exit(3);
    }
}

// A process killed while it writes leaves the last committed value, whole.
TEST(StoreKillTest, KilledWriterLeavesAWholeCommittedValue) {
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    TempFolder dir;
    const auto file = dir / "settings.db";
    // Kill at a few points into a write, so the kill lands in different stages of it.
    for (int delayUs : {0, 300, 1500, 4000}) {
        SCOPED_TRACE("killed " + std::to_string(delayUs) + " us into a write");
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            Writer(file, pipeFds[1]);
        }
        close(pipeFds[1]);

        std::string events;
        char c;
        // Wait for one commit, then for the start of the next write, and kill the writer inside it.
        while (events.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos &&
               read(pipeFds[0], &c, 1) == 1)
            events += c;
        while (read(pipeFds[0], &c, 1) == 1) {
            events += c;
            if (std::islower(static_cast<unsigned char>(c))) break;
        }
        if (delayUs > 0) usleep(delayUs);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, events " << events;
        while (read(pipeFds[0], &c, 1) == 1) events += c;
        close(pipeFds[0]);

        // Committed: the last upper-case letter; maybe also the write after it, if it committed
        // before it could tell us.
        const size_t lastCommit = events.find_last_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        ASSERT_NE(lastCommit, std::string::npos) << events;
        std::string allowed(1,
                            static_cast<char>(std::tolower(static_cast<unsigned char>(events[lastCommit]))));
        if (lastCommit + 1 < events.size()) allowed += events[lastCommit + 1];

        SettingsStore store;
        ASSERT_TRUE(store.Open(file)) << store.lastError();
        const std::optional<std::string> value = store.GetString("PlayerData");
        ASSERT_TRUE(value.has_value());
        ASSERT_EQ(value->size(), kValueSize);
        EXPECT_EQ(value->find_first_not_of((*value)[0]), std::string::npos) << "torn value";
        EXPECT_NE(allowed.find((*value)[0]), std::string::npos)
            << "read '" << (*value)[0] << "', committed '" << allowed << "', events " << events;
    }
}

// The document of save number `n`: its number, then a body whose length and letter follow from
// it, so a torn or mixed value cannot pass for a whole one.
std::string NumberedDocument(uint64_t n) {
    const size_t size = 1000 + (n * 104729) % (768 * 1024);
    std::string text = std::to_string(n) + ":";
    text.append(size, static_cast<char>('a' + n % 26));
    return text;
}

// Saves through the store writer as the game does, as fast as the disk takes them, and tells the
// parent (8 bytes each) the number of every save the writer reports done. Runs until killed.
[[noreturn]] void SavingGame(const std::filesystem::path& file, int out) {
    alarm(60);  // never outlive a test that failed to kill us
    SettingsStore store;
    if (!store.Open(file)) _exit(2);
    eng::StoreWriter writer(std::move(store));
    uint64_t reported = 0;
    for (uint64_t n = 1;; ++n) {
        writer.Write({{"PlayerData", eng::MakeText(NumberedDocument(n))}});
        const uint64_t done = writer.status().done;
        if (done != reported) {
            reported = done;
            if (write(out, &done, sizeof done) != sizeof done) _exit(3);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}

// A game killed at any moment while it saves leaves a whole document, and never one older than the
// last save it was told had been done.
TEST(StoreKillTest, KilledGameKeepsEverySaveReportedDone) {
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    TempFolder dir;
    const auto file = dir / "settings.db";
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SavingGame(file, pipeFds[1]);
        }
        close(pipeFds[1]);
        // Let it report at least one save, then kill it at a random moment after that.
        uint64_t lastDone = 0;
        ASSERT_EQ(read(pipeFds[0], &lastDone, sizeof lastDone), static_cast<ssize_t>(sizeof lastDone));
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself with " << WEXITSTATUS(status);
        uint64_t done;
        while (read(pipeFds[0], &done, sizeof done) == static_cast<ssize_t>(sizeof done)) lastDone = done;
        close(pipeFds[0]);

        SettingsStore store;
        ASSERT_TRUE(store.Open(file)) << store.lastError();
        const std::optional<std::string> value = store.GetString("PlayerData");
        ASSERT_TRUE(value.has_value());
        const uint64_t stored = std::stoull(value->substr(0, value->find(':')));
        EXPECT_EQ(*value, NumberedDocument(stored)) << "torn or mixed document";
        EXPECT_GE(stored, lastDone) << "a save reported done was lost";
    }
}

}  // namespace
