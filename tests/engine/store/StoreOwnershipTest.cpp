// One game per store, and a store file that is deleted or replaced under a running game.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreWriter.h"
#include "engine/store/TempFolder.h"

namespace {

using eng::SettingsStore;
namespace fs = std::filesystem;

class StoreOwnershipTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        eng::Log::SetPrinting(false);  // the failures below are expected
    }
    void TearDown() override { eng::Log::SetPrinting(true); }

    // What a fresh connection finds at the path, as the next start of the game would.
    std::optional<std::string> ReadBack(const std::string& key) {
        SettingsStore fresh;
        if (!fresh.Open(file)) return std::nullopt;
        return fresh.GetString(key);
    }

    TempFolder dir;
    fs::path file = dir / "settings.db";
};

// Another process (the second game) cannot take a store a game holds, and can once it is let go.
TEST_F(StoreOwnershipTest, ASecondGameCannotOpenAHeldStore) {
    const auto openInChild = [&] {
        const pid_t pid = fork();
        if (pid == 0) {
            SettingsStore second;
            const bool opened = second.OpenForGame(file);
            std::_Exit(opened ? 0 : second.inUse() ? 3 : 4);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    SettingsStore game;
    ASSERT_TRUE(game.OpenForGame(file)) << game.lastError();
    EXPECT_EQ(openInChild(), 3);
    // In this process too: the lock belongs to the open store, not to the process.
    SettingsStore again;
    EXPECT_FALSE(again.OpenForGame(file));
    EXPECT_TRUE(again.inUse());
    EXPECT_EQ(again.lastError(), "this save is in use by another running game");
    // Readers and the game's own other connections are not held off.
    SettingsStore reader;
    EXPECT_TRUE(reader.Open(file));
    game.Close();
    EXPECT_EQ(openInChild(), 0);
    EXPECT_TRUE(again.OpenForGame(file));
}

// Whatever happens to the file under the game, the write that finds it fails with the reason, and
// the next one puts a whole new store at the path; nothing else there is overwritten.
TEST_F(StoreOwnershipTest, AStoreDeletedOrReplacedIsNoticedAndMadeAgain) {
    struct Case {
        const char* name;
        void (*harm)(const fs::path& file);
        const char* reason;
    };
    const Case cases[] = {
        {"deleted", [](const fs::path& f) { fs::remove(f); }, "was deleted"},
        {"deleted with its log",
         [](const fs::path& f) {
             for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(f.string() + suffix);
         },
         "was deleted"},
        {"replaced by garbage",
         [](const fs::path& f) {
             fs::remove(f);
             std::ofstream(f) << "garbage";
         },
         "another file took the place"},
        {"another store renamed over it",
         [](const fs::path& f) {
             const fs::path other = f.parent_path() / "other.db";
             {
                 SettingsStore s;
                 ASSERT_TRUE(s.Open(other));
                 ASSERT_TRUE(s.SetString("theirs", "kept"));
             }
             fs::rename(other, f);
         },
         "another file took the place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        SettingsStore store;
        ASSERT_TRUE(store.Open(file));
        eng::StoreWriter writer(std::move(store));
        writer.Write({{"PlayerData", eng::MakeText("one")}});
        ASSERT_TRUE(writer.Drain());

        c.harm(file);
        writer.Write({{"PlayerData", eng::MakeText("two")}});
        EXPECT_FALSE(writer.Drain()) << "a write into a file no longer there reported done";
        EXPECT_NE(writer.status().error.find(c.reason), std::string::npos) << writer.status().error;

        writer.Write({{"PlayerData.version", eng::MakeText("1")}});
        EXPECT_TRUE(writer.Drain()) << writer.status().error;
        // The failed value went along with the next write.
        EXPECT_EQ(ReadBack("PlayerData"), "two");
        EXPECT_EQ(ReadBack("PlayerData.version"), "1");
        if (std::string(c.name) == "replaced by garbage") {
            int aside = 0;
            for (const auto& entry : fs::directory_iterator(dir.path())) {
                if (entry.path().filename().string().starts_with("settings.db.replaced-")) {
                    ++aside;
                    std::ifstream in(entry.path());
                    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "garbage");
                }
            }
            EXPECT_EQ(aside, 1) << "the file in the store's place was not kept";
        }
        if (std::string(c.name) == "another store renamed over it") {
            EXPECT_EQ(ReadBack("theirs"), "kept");
        }
    }
}

// A folder in the store's place cannot be written over: every save fails, saying so, until it goes.
TEST_F(StoreOwnershipTest, AFolderInTheStoresPlaceFailsUntilItGoes) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.SetString("k", "1"));
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_FALSE(store.SetString("k", "2"));
    EXPECT_NE(store.lastError().find("folder"), std::string::npos) << store.lastError();
    EXPECT_FALSE(store.SetString("k", "3"));
    EXPECT_NE(store.lastError().find("folder"), std::string::npos) << store.lastError();
    fs::remove(file);
    EXPECT_TRUE(store.SetString("k", "4")) << store.lastError();
    EXPECT_EQ(ReadBack("k"), "4");
}

}  // namespace
