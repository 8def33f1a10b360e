#pragma once
// Persistent text values by key, kept in one SQLite file. Every write is committed before the call
// returns, and the stored text of a key is always whole: a crash or a killed process leaves either
// the old value or the new one, never a mix. Failures are reported with one error line in the log
// and a false / empty result, never by a crash; lastError() tells the caller what went wrong.
//
// Usage: default-construct, then Open(path); the game passes SettingsStore::DefaultPath() or the
// --store file. There is no global instance: the owner hands the store to whoever saves.
// Not thread-safe: use one store from one thread at a time (the game hands it to a StoreWriter).
//
// Every commit is synced to the disk (a completed write survives a power cut), and the write-ahead
// log is checkpointed into the main file once it holds more than kLogLimitBytes, so it stays small.
//
// Before each commit the store checks that the file at its path is still the one it opened: a file
// deleted, replaced or turned into a folder under a running game fails that write with the reason,
// and the next write makes a new store at the path (a file that is not a store is moved aside).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/StoreLock.h"

struct sqlite3;

namespace eng {

// One value of a write, borrowed for the length of the call; `erase` deletes the key instead.
struct KeyValue {
    std::string_view key;
    std::string_view value;
    bool erase = false;
};

class SettingsStore {
public:
    static constexpr int kPageSize = 4096;
    static constexpr int64_t kLogLimitBytes = int64_t{1} << 20;

    // $XDG_DATA_HOME/greenplot/settings.db when that variable holds an absolute path, else
    // ~/.local/share/greenplot/settings.db; empty when no home folder is known either.
    static std::filesystem::path DefaultPath();

    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(SettingsStore&& other) noexcept;
    SettingsStore& operator=(SettingsStore&& other) noexcept;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (creating the file and its folders as needed) a store that can be read and written.
    // Closes any store open before. A file that is not a store, is read-only or cannot be created
    // leaves the store closed and returns false; an existing file is never overwritten.
    bool Open(const std::filesystem::path& file);
    // Opens as Open does and holds the store's run lock (StoreLock) until closed: a store that another
    // running game holds is left closed, with inUse() true and lastError() saying so.
    bool OpenForGame(const std::filesystem::path& file);
    bool inUse() const { return inUse_; }
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    // The file given to the last Open.
    const std::filesystem::path& path() const { return path_; }

    // Empty when the key is absent or could not be read (then lastError() is set).
    std::optional<std::string> GetString(std::string_view key) const;
    // True once the value is committed to the file.
    bool SetString(std::string_view key, std::string_view value);
    // Writes every pair in one transaction: all are stored, or none is (and false is returned).
    bool SetStrings(const std::vector<std::pair<std::string, std::string>>& values);
    bool Write(std::span<const KeyValue> values);
    bool HasKey(std::string_view key) const;
    // False only on failure; deleting an absent key succeeds.
    bool DeleteKey(std::string_view key);

    // Numbers are stored as their decimal text; a value that is not exactly one number reads empty.
    std::optional<int> GetInt(std::string_view key) const;
    bool SetInt(std::string_view key, int value);
    std::optional<float> GetFloat(std::string_view key) const;
    bool SetFloat(std::string_view key, float value);

    // The message of the last failed call; empty when the last call succeeded.
    std::string lastError() const { return lastError_; }

private:
    bool Fail(std::string message) const;
    // Fails with `what` and SQLite's own description of the connection's last error.
    bool FailSql(std::string_view what) const;
    bool CheckOpen(std::string_view what) const;
    bool OpenFile(const std::filesystem::path& file);
    void CloseFile();
    bool UsePageSize();
    // Empty while the file at path_ is the one opened; else what became of it.
    std::string FileChange() const;
    // Before a write: fails when the file changed under the store, and makes a new store at the
    // next write after that.
    bool ReadyToWrite(std::string_view what);
    bool Reopen();
    void NoteLogFiles();
    // Clears what the lost file leaves at the path, so the new store starts clean.
    void ClearPlaceOfLostFile();
    void CheckpointIfLarge();
    static int OnLogCommit(void* self, sqlite3* db, const char* name, int frames);

    struct FileId {
        uint64_t device = 0, inode = 0;
        bool known = false;
        bool operator==(const FileId&) const = default;
    };
    static FileId IdOf(const std::filesystem::path& file);

    sqlite3* db_ = nullptr;
    // The files opened: the store and its log files beside it.
    FileId file_, log_, shared_;
    std::string lost_;  // set when the file at path_ stopped being the one opened
    StoreLock lock_;
    bool inUse_ = false;
    int64_t logFrames_ = 0;
    bool checkpointWarned_ = false;
    std::filesystem::path path_;
    mutable std::string lastError_;
};

}  // namespace eng
