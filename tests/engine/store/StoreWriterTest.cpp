#include "engine/store/StoreWriter.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/resource.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/TempFolder.h"

namespace {

using eng::MakeText;
using eng::SettingsStore;
using eng::StoreWriter;
namespace fs = std::filesystem;

// A second connection to the file, as another program would open it.
class RawConnection {
public:
    explicit RawConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawConnection() { sqlite3_close(db_); }
    void Exec(const char* sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
    std::vector<std::string> Column(const char* sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class StoreWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        ASSERT_TRUE(store.Open(file)) << store.lastError();
    }
    TempFolder dir;
    fs::path file = dir / "settings.db";
    SettingsStore store;
};

// Writes that arrive while the disk is busy are merged, and what reaches the file only ever moves
// forward: never an older value after a newer one, and the newest one last.
TEST_F(StoreWriterTest, BurstsAreCoalescedNewestWinsAndNeverGoBack) {
    RawConnection raw(file);
    raw.Exec("CREATE TABLE written(value TEXT)");
    raw.Exec(
        "CREATE TRIGGER on_insert AFTER INSERT ON prefs WHEN new.key = 'doc' "
        "BEGIN INSERT INTO written VALUES(new.value); END");
    raw.Exec(
        "CREATE TRIGGER on_update AFTER UPDATE ON prefs WHEN new.key = 'doc' "
        "BEGIN INSERT INTO written VALUES(new.value); END");
    constexpr int kWrites = 200;
    {
        StoreWriter writer(std::move(store));
        // Hold the file's write lock for a while, as a backup tool might: the writer must wait,
        // and the main thread must not.
        raw.Exec("BEGIN IMMEDIATE");
        for (int i = 1; i <= kWrites; ++i) {
            StoreWriter::Values values{{"doc", MakeText(std::to_string(i))}};
            if (i % 50 == 1) values.emplace_back("batch" + std::to_string(i), MakeText("kept"));
            EXPECT_EQ(writer.Write(std::move(values)), static_cast<uint64_t>(i));
            if (i == 100) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                raw.Exec("COMMIT");
            }
        }
        EXPECT_TRUE(writer.Drain());
        const StoreWriter::Status status = writer.status();
        EXPECT_EQ(status.submitted, static_cast<uint64_t>(kWrites));
        EXPECT_EQ(status.done, static_cast<uint64_t>(kWrites));
        EXPECT_FALSE(status.failing);
        EXPECT_EQ(writer.Read("doc"), std::to_string(kWrites));
        // A key only an older, merged write carried is stored as well.
        for (int i : {1, 51, 101, 151}) EXPECT_EQ(writer.Read("batch" + std::to_string(i)), "kept") << i;
    }
    const std::vector<std::string> written = raw.Column("SELECT value FROM written ORDER BY rowid");
    ASSERT_FALSE(written.empty());
    EXPECT_LT(written.size(), static_cast<size_t>(kWrites)) << "nothing was coalesced";
    for (size_t i = 1; i < written.size(); ++i) EXPECT_LT(std::stoi(written[i - 1]), std::stoi(written[i]));
    EXPECT_EQ(written.back(), std::to_string(kWrites));
}

// Values made on the writer's thread: a producer still waiting when a newer one comes never runs,
// and plain values queued beside them are kept.
TEST_F(StoreWriterTest, ProducersRunOnTheWriterAndOnlyTheNewestWaitingOne) {
    RawConnection raw(file);
    std::atomic<int> runs{0};
    const auto mainThread = std::this_thread::get_id();
    std::atomic<bool> ranOnMain{false};
    constexpr int kWrites = 50;
    {
        StoreWriter writer(std::move(store));
        raw.Exec("BEGIN IMMEDIATE");  // the disk is busy: writes pile up
        for (int i = 1; i <= kWrites; ++i) {
            writer.Write([&, i] {
                ++runs;
                if (std::this_thread::get_id() == mainThread) ranOnMain = true;
                return StoreWriter::Values{{"doc", MakeText(std::to_string(i))}};
            });
            if (i == 20) writer.Write({{"backup", MakeText("kept")}});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        raw.Exec("COMMIT");
        EXPECT_TRUE(writer.Drain());
        EXPECT_EQ(writer.Read("doc"), std::to_string(kWrites));
        EXPECT_EQ(writer.Read("backup"), "kept");
        EXPECT_EQ(writer.status().done, static_cast<uint64_t>(kWrites + 1));
    }
    EXPECT_LE(runs.load(), 3) << "superseded producers ran";
    EXPECT_FALSE(ranOnMain.load());
}

// Closing the writer right after handing over a write still stores it.
TEST_F(StoreWriterTest, ClosingWaitsForTheLastWrite) {
    const std::string big(4u << 20, 'q');
    {
        StoreWriter writer(std::move(store));
        writer.Write({{"doc", MakeText("first")}});
        writer.Write({{"doc", MakeText(big)}});
    }
    store.Close();
    SettingsStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetString("doc"), big);
}

std::uintmax_t LogSize(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(fs::path(file.string() + "-wal"), ec);
    return ec ? 0 : size;
}

// An hour of play saves a document every 5 seconds; the log is checkpointed and never grows past a
// few megabytes, whatever the document's size.
TEST_F(StoreWriterTest, AnHourOfSavesKeepsTheLogSmall) {
    constexpr std::uintmax_t kLimit = 4u << 20;
    StoreWriter writer(std::move(store));
    std::uintmax_t largest = 0;
    for (int i = 0; i < 720; ++i) {
        // A farm that grows and shrinks: from a few kilobytes to half a megabyte and more.
        const size_t size = 4096 + static_cast<size_t>((i * 7919) % 600) * 1024;
        writer.Write({{"PlayerData", MakeText(std::string(size, static_cast<char>('a' + i % 26)))},
                      {"PlayerData.version", MakeText("1")}});
        ASSERT_TRUE(writer.Drain()) << writer.status().error;
        largest = std::max(largest, LogSize(file));
    }
    EXPECT_LE(largest, kLimit);
    EXPECT_GT(largest, 0u);
}

// A disk that refuses the write (the file-size limit stands in for a full disk): the failure comes
// back to the caller, the old value stays, and the refused values are written with the next write
// once the disk takes them again. In a child process, so the limit touches nothing else.
TEST_F(StoreWriterTest, RefusedWriteIsReportedAndRetriedWithTheNext) {
    const auto check = [&] {
        auto fail = [](const char* why) {
            std::fprintf(stderr, "%s\n", why);
            std::_Exit(1);
        };
        eng::Log::SetPrinting(false);
        StoreWriter writer(std::move(store));
        writer.Write({{"PlayerData", MakeText("old")}});
        if (!writer.Drain()) fail("setup failed");
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 256 * 1024;
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const std::string big(1 << 20, 'x');
        writer.Write({{"PlayerData", MakeText(big)}});
        if (writer.Drain()) fail("the refused write reported success");
        StoreWriter::Status status = writer.status();
        if (!status.failing || status.error.empty() || status.failures != 1 || status.done != 1)
            fail("the failure was not reported");
        if (writer.Read("PlayerData") != "old") fail("old value lost");
        setrlimit(RLIMIT_FSIZE, &saved);
        writer.Write({{"settings", MakeText("s")}});
        if (!writer.Drain()) fail("the store did not recover");
        status = writer.status();
        if (status.failing || !status.error.empty() || status.done != 3)
            fail("the recovery was not reported");
        if (writer.Read("PlayerData") != big || writer.Read("settings") != "s")
            fail("the refused value was lost");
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
