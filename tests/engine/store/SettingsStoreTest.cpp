/*
 * Tests the settings store on real SQLite files in a temporary folder. Values are written through
 * one store, which is closed by leaving its scope or by Close, and read through a newly opened
 * one, so that they must come from the file. Small helpers open the same file through plain SQLite
 * to inspect it or to prepare a state that the store has to cope with. The last test redirects
 * environment variables to check the default location.
 */
#include "engine/store/SettingsStore.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/TempFolder.h"

namespace {

using eng::SettingsStore;

// Runs one statement on the file through a connection of its own, as another program would.
void ExecRaw(const std::filesystem::path& file, const char* sql) {
    // SQLite creates the file if it is missing, which lets a test prepare a database before the
    // store has ever seen it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec runs all the statements in the text in order. On failure it allocates the
    // message, which has to be released with sqlite3_free; that call accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// WAL mode is recorded in the database file, so a new connection can still report it after the
// store has closed. The result is empty if the query gives no row.
std::string JournalMode(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    std::string mode;
    // The column text belongs to the statement and is gone after finalize, so it is copied into
    // the string first.
    if (sqlite3_step(stmt) == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return mode;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetPrintLevel(eng::LogLevel::Error); }
    // GoogleTest builds a new fixture for each test, so no test sees the database of another.
    TempFolder dir;
};

TEST_F(SettingsStoreTest, ValuesSurviveClosingAndReopening) {
    // The folders in between are not there yet, so Open has to create them.
    const auto file = dir / "nested/folders/settings.db";
    {
        // The inner scope closes this store before the file is inspected and opened again.
        SettingsStore store;
        ASSERT_TRUE(store.Open(file)) << store.lastError();
        EXPECT_TRUE(store.isOpen());
        EXPECT_EQ(store.path(), file);
        EXPECT_TRUE(store.SetString("PlayerData", "first"));
        EXPECT_TRUE(store.SetString("PlayerData", "second"));  // replaces, does not add
        EXPECT_TRUE(store.SetInt("coins", -42));
        EXPECT_TRUE(store.SetFloat("musicVolume", 0.35f));
        EXPECT_TRUE(store.SetString("gone", "x"));
        EXPECT_TRUE(store.DeleteKey("gone"));
        // Deleting a key that does not exist counts as success, as the wanted state is already
        // reached.
        EXPECT_TRUE(store.DeleteKey("never-there"));
        EXPECT_TRUE(store.SetString("word", "12abc"));
    }
    EXPECT_EQ(JournalMode(file), "wal");

    SettingsStore store;
    ASSERT_TRUE(store.Open(file)) << store.lastError();
    EXPECT_EQ(store.GetString("PlayerData"), "second");
    EXPECT_EQ(store.GetInt("coins"), -42);
    EXPECT_EQ(store.GetFloat("musicVolume"), 0.35f);
    // The float is kept as its short text, so it can also be read as a string.
    EXPECT_EQ(store.GetString("musicVolume"), "0.35");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_TRUE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("word"), std::nullopt);  // not wholly a number
    EXPECT_EQ(store.GetString("missing"), std::nullopt);
    EXPECT_EQ(store.lastError(), "");  // absent is not an error
    EXPECT_FALSE(eng::Log::Contains("Settings store", eng::LogLevel::Error));
}

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesRoundTrip) {
    std::string big;
    big.reserve(1 << 20);
    // Seven turns add 8 bytes, the two-byte letter and six plain ones, so the loop ends at exactly
    // 1 MiB.
    for (size_t i = 0; big.size() < (1u << 20); ++i) {
        if (i % 7 == 0)
            big += "Ğ";  // multi-byte text across the whole value
        else
            big.push_back(static_cast<char>('a' + i % 26));
    }
    // The quotes and SQL fragments would break a statement built by joining strings, so they must
    // travel as plain data. The empty value has to come back as present and empty, not as missing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"it's \"quoted\"", "value with 'single' and \"double\" quotes"},
        {"'; DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
        {"Настройки", "Привет, мир! Ёлка"},
        {"ayarlar", "İstanbul'da ılık şırıl ğ ç ö ü İ ı Ş Ğ"},
        {"emoji 🌱", "🥕🍅"},
        {"empty", ""},
        {"big", big},
    };
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir / "settings.db"));
        for (const auto& [key, value] : cases) EXPECT_TRUE(store.SetString(key, value)) << key;
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir / "settings.db"));
    for (const auto& [key, value] : cases) {
        std::optional<std::string> read = store.GetString(key);
        ASSERT_TRUE(read.has_value()) << key;
        EXPECT_EQ(read->size(), value.size()) << key;
        // Compared inside EXPECT_TRUE so that a failure does not print two values of 1 MiB.
        EXPECT_TRUE(*read == value) << key;
    }
}

TEST_F(SettingsStoreTest, SetStringsIsAllOrNothing) {
    const auto file = dir / "settings.db";
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.SetStrings({{"a", "old"}, {"b", "old"}}));
    // Only the printing stops; the log still records the error, which is looked up below.
    eng::Log::SetPrinting(false);  // the failure below is expected
    // Another program's trigger makes the second write of the next batch fail.
    ExecRaw(file,
            "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    // The write of "a" succeeds before "poison" is refused. RAISE(ABORT) undoes only the statement
    // that failed, so the earlier write returns to "old" only if the store rolls back the whole
    // batch.
    EXPECT_FALSE(store.SetStrings({{"a", "new"}, {"poison", "x"}, {"c", "new"}}));
    EXPECT_NE(store.lastError().find("refused"), std::string::npos) << store.lastError();
    EXPECT_TRUE(eng::Log::Contains("refused", eng::LogLevel::Error));
    eng::Log::SetPrinting(true);
    EXPECT_EQ(store.GetString("a"), "old");
    EXPECT_FALSE(store.HasKey("poison"));
    EXPECT_FALSE(store.HasKey("c"));

    // The store stays usable, and a whole batch lands together.
    EXPECT_TRUE(store.SetStrings({{"a", "new"}, {"b", "new"}, {"c", "new"}}));
    // A later success clears the message of the earlier failure.
    EXPECT_EQ(store.lastError(), "");
    // Reading after a reopen shows that the batch was committed to the file and not just visible
    // to this connection.
    store.Close();
    ASSERT_TRUE(store.Open(file));
    for (const char* key : {"a", "b", "c"}) EXPECT_EQ(store.GetString(key), "new") << key;
    EXPECT_FALSE(store.HasKey("poison"));
}

std::string PageSize(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
    std::string size;
    if (sqlite3_step(stmt) == SQLITE_ROW) size = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return size;
}

// Files made by earlier builds with 64 KiB pages are rebuilt with small pages, keeping every value.
TEST_F(SettingsStoreTest, FileWithBigPagesIsRebuiltWithItsValues) {
    const auto file = dir / "settings.db";
    // Much longer than one 64 KiB page, so the value spans several pages and the rebuild has to
    // carry all of them over.
    const std::string big(300000, 'b');
    // The page size comes first because SQLite fixes it when the database is first written and
    // cannot change it in WAL mode.
    ExecRaw(file,
            "PRAGMA page_size=65536; PRAGMA journal_mode=WAL;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    ExecRaw(file,
            ("INSERT INTO prefs VALUES('PlayerData', '{\"coins\":5}'), ('big', '" + big + "')").c_str());
    // Confirms the starting point; with small pages from the outset the test would pass without
    // any rebuild.
    ASSERT_EQ(PageSize(file), "65536");
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file)) << store.lastError();
        EXPECT_EQ(store.GetString("PlayerData"), "{\"coins\":5}");
        EXPECT_EQ(store.GetString("big"), big);
        EXPECT_TRUE(store.SetString("PlayerData", "{\"coins\":6}"));
    }
    EXPECT_EQ(PageSize(file), std::to_string(SettingsStore::kPageSize));
    // SQLite cannot change the page size while in WAL mode, so this shows that the file is in WAL
    // again after the rebuild.
    EXPECT_EQ(JournalMode(file), "wal");
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetString("PlayerData"), "{\"coins\":6}");
    EXPECT_EQ(store.GetString("big"), big);
}

// Sets an environment variable for one scope and then puts the old state back. A null value
// removes the variable, which differs from setting it to an empty text. The name is kept as a
// pointer, so it must outlive the object, as a string literal does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, because the text returned by getenv may change or vanish when the
        // variable is set again.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // No saved value means that the variable did not exist before, so it is removed and not left
    // empty.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(SettingsStoreTest, DefaultPathFollowsXdgDataHome) {
    const std::string home = (dir / "home").string();
    const std::string xdg = (dir / "xdg").string();
    // Points HOME into the temporary folder, so the fallback path does not depend on the user
    // running the test.
    ScopedEnv homeEnv("HOME", home.c_str());
    struct Case {
        const char* name;
        const char* xdg;
        std::filesystem::path expected;
    } cases[] = {
        {"absolute XDG_DATA_HOME", xdg.c_str(), dir / "xdg/greenplot/settings.db"},
        {"relative XDG_DATA_HOME is ignored", "relative/data",
         dir / "home/.local/share/greenplot/settings.db"},
        {"empty XDG_DATA_HOME", "", dir / "home/.local/share/greenplot/settings.db"},
        {"no XDG_DATA_HOME", nullptr, dir / "home/.local/share/greenplot/settings.db"},
    };
    for (const Case& c : cases) {
        // Lives for one pass only, so each case starts from the original variable.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(SettingsStore::DefaultPath(), c.expected) << c.name;
    }

    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    SettingsStore store;
    // Neither folder of the default path was created by the test, so Open has to make them here
    // too.
    ASSERT_TRUE(store.Open(SettingsStore::DefaultPath())) << store.lastError();
    EXPECT_TRUE(store.SetString("k", "v"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "xdg/greenplot/settings.db"));
}

}  // namespace
