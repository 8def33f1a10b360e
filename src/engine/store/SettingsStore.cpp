#include "engine/store/SettingsStore.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <fmt/std.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/Statement.h"
#include "engine/store/Transaction.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// Long enough to ride out a short lock held by another process on the same file (a second game
// window, a backup tool), short enough that a stuck lock shows up as a failed save, not a hang.
constexpr int kBusyTimeoutMs = 2000;

constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM prefs WHERE key = ?1";

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// A file of some bytes that does not begin as every SQLite file does.
bool IsSomethingElse(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0 || ec) return false;
    constexpr std::string_view kHeader("SQLite format 3\0", 16);
    std::string head(kHeader.size(), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return head != kHeader;
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return {};
}

template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

fs::path SettingsStore::DefaultPath() {
    // Relative values are ignored, as the XDG base directory rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "greenplot" / "settings.db";
    fs::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / "greenplot" / "settings.db";
}

SettingsStore::~SettingsStore() {
    Close();
}

SettingsStore::SettingsStore(SettingsStore&& other) noexcept {
    *this = std::move(other);
}

SettingsStore& SettingsStore::operator=(SettingsStore&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
        file_ = other.file_;
        log_ = other.log_;
        shared_ = other.shared_;
        lost_ = std::move(other.lost_);
        lock_ = std::move(other.lock_);
        inUse_ = other.inUse_;
        lastError_ = std::move(other.lastError_);
        logFrames_ = std::exchange(other.logFrames_, 0);
        checkpointWarned_ = other.checkpointWarned_;
        // The log hook carries the store's address.
        if (db_ != nullptr) sqlite3_wal_hook(db_, &SettingsStore::OnLogCommit, this);
    }
    return *this;
}

bool SettingsStore::Open(const fs::path& file) {
    Close();
    return OpenFile(file);
}

bool SettingsStore::OpenForGame(const fs::path& file) {
    Close();
    path_ = file;
    lastError_.clear();
    // Only a place a store can be at gets a lock file; the open below says what is wrong with others.
    std::error_code ec;
    if (file.empty() || (fs::exists(file, ec) && !fs::is_regular_file(file, ec))) return OpenFile(file);
    // The lock file goes beside the store, whose folder a first start has yet to make.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::string why;
    switch (lock_.Acquire(file, why)) {
        case StoreLock::Result::Held:
            break;
        case StoreLock::Result::InUse:
            inUse_ = true;
            return Fail(why);
        case StoreLock::Result::NoLock:
            // Nothing to stop a second game here; the store still works.
            Log::Warning("Settings store {}: opened without a lock ({})", file, why);
            break;
    }
    if (OpenFile(file)) return true;
    lock_.Discard();
    return false;
}

SettingsStore::FileId SettingsStore::IdOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), true};
}

bool SettingsStore::OpenFile(const fs::path& file) {
    path_ = file;
    lastError_.clear();
    // An empty name would give SQLite's private temporary database: writes would be lost silently.
    if (file.empty()) return Fail("cannot open: no file given");

    std::error_code ec;
    if (fs::is_directory(file, ec)) return Fail("cannot open: it is a folder");
    // A device or a pipe would take the writes and keep nothing.
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
        return Fail("cannot open: it is not a regular file");
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return Fail(fmt::format("cannot create folder {}: {}", file.parent_path(), ec.message()));
    }

    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return Fail(fmt::format("cannot open: {}", message));
    }
    db_ = db;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite falls back to read-only when the file cannot be written; every save would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        CloseFile();
        return Fail("cannot open: the file is read-only");
    }

    // Why no value is ever torn: in WAL mode a transaction's pages are appended to the log and only
    // count once its commit frame (checksummed) is complete; a process killed mid-write leaves an
    // incomplete tail that the next open ignores, so the previous committed value stays.
    // Small pages: a small save then writes a few kilobytes, not one 64 KiB page per changed page,
    // and the log we checkpoint stays small. Older files made with bigger pages are rebuilt once.
    if (!UsePageSize()) {
        CloseFile();
        return false;
    }
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    if (wal.Next() != Statement::Step::Row) {
        bool failed = FailSql("cannot open");  // e.g. "file is not a database"
        CloseFile();
        return failed;
    }
    if (wal.ColumnText(0) != "wal") {
        CloseFile();
        return Fail("cannot open: the file does not support write-ahead logging");
    }
    // FULL syncs the log at every commit: a save reported done survives a power cut. The writes run
    // on the store writer's thread, so the frame never waits for that sync.
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        bool failed = FailSql("cannot open");
        CloseFile();
        return failed;
    }
    // Our own hook replaces SQLite's automatic checkpoint, which never shrinks the log file.
    logFrames_ = 0;
    sqlite3_wal_hook(db_, &SettingsStore::OnLogCommit, this);
    file_ = IdOf(path_);
    NoteLogFiles();
    return true;
}

void SettingsStore::NoteLogFiles() {
    // Made when first needed, and made anew after the last connection closed: noted at every commit.
    log_ = IdOf(WithSuffix(path_, "-wal"));
    shared_ = IdOf(WithSuffix(path_, "-shm"));
}

bool SettingsStore::UsePageSize() {
    // Read in a scope of their own: an unfinished statement would keep the file from being rebuilt.
    bool empty;
    {
        Statement size(db_, "PRAGMA page_size");
        if (size.Next() != Statement::Step::Row)
            return FailSql("cannot open");  // e.g. "file is not a database"
        if (size.ColumnText(0) == std::to_string(kPageSize)) return true;
        Statement count(db_, "SELECT count(*) FROM sqlite_schema");
        if (count.Next() != Statement::Step::Row) return FailSql("cannot open");
        empty = count.ColumnText(0) == "0";
    }
    // The page size of a WAL file only changes when it is rebuilt outside WAL mode.
    const std::string sql = fmt::format("PRAGMA page_size={}", kPageSize);
    if (empty) {
        sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        return true;
    }
    const bool rebuilt =
        sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db_, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Not fatal: the file keeps its pages and works as before.
    if (!rebuilt)
        Log::Warning("Settings store {}: could not rebuild with smaller pages: {}", path_,
                     sqlite3_errmsg(db_));
    return true;
}

int SettingsStore::OnLogCommit(void* self, sqlite3*, const char*, int frames) {
    static_cast<SettingsStore*>(self)->logFrames_ = frames;
    return SQLITE_OK;
}

void SettingsStore::CheckpointIfLarge() {
    if (logFrames_ * int64_t{kPageSize} < kLogLimitBytes) return;
    int logged = 0, copied = 0;
    // TRUNCATE also empties the log file; it gives up at once (and we try after a later commit)
    // while another connection reads.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged, &copied) == SQLITE_OK) {
        logFrames_ = 0;
    } else if (!checkpointWarned_) {
        // The commit itself stands; only the log stays longer until a checkpoint succeeds.
        checkpointWarned_ = true;
        Log::Warning("Settings store {}: checkpoint failed: {}", path_, sqlite3_errmsg(db_));
    }
}

void SettingsStore::Close() {
    CloseFile();
    lock_.Release();
    inUse_ = false;
    lost_.clear();
}

void SettingsStore::CloseFile() {
    if (db_ == nullptr) return;
    // close_v2 also checkpoints the log back into the main file, and then deletes the log files by
    // name: once the file is no longer ours, those names may belong to the store made in its place.
    sqlite3_wal_hook(db_, nullptr, nullptr);
    if (!FileChange().empty()) {
        int keep = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    file_ = log_ = shared_ = FileId{};
}

std::string SettingsStore::FileChange() const {
    if (!file_.known) return {};
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "the store's file was deleted";
        return fmt::format("the store's file cannot be checked: {}", std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) return "a folder took the place of the store's file";
    if (static_cast<uint64_t>(st.st_dev) != file_.device || static_cast<uint64_t>(st.st_ino) != file_.inode)
        return "another file took the place of the store's file";
    if (st.st_nlink == 0) return "the store's file was deleted";
    return {};
}

bool SettingsStore::ReadyToWrite(std::string_view what) {
    lastError_.clear();
    if (!lost_.empty()) {
        if (Reopen()) return true;
        return Fail(fmt::format("{}: {} ({})", what, lost_, lastError_));
    }
    if (db_ == nullptr) return Fail(fmt::format("{}: the store is not open", what));
    if (std::string change = FileChange(); !change.empty()) {
        lost_ = std::move(change);
        return Fail(fmt::format("{}: {}; the next save makes a new store there", what, lost_));
    }
    return true;
}

bool SettingsStore::Reopen() {
    const fs::path file = path_;
    const FileId log = log_, shared = shared_;
    CloseFile();
    log_ = log;
    shared_ = shared;
    ClearPlaceOfLostFile();
    if (!OpenFile(file)) return false;
    Log::Warning("Settings store {}: made a new store in place of the lost one ({})", path_, lost_);
    lost_.clear();
    return true;
}

void SettingsStore::ClearPlaceOfLostFile() {
    // The old log would otherwise be read into the new store as if it were its own.
    for (const auto& [suffix, id] : {std::pair{"-wal", log_}, std::pair{"-shm", shared_}}) {
        const fs::path file = WithSuffix(path_, suffix);
        std::error_code ec;
        if (id.known && IdOf(file) == id) fs::remove(file, ec);
    }
    log_ = shared_ = FileId{};
    if (!IsSomethingElse(path_)) return;
    // Whatever took the store's place is kept beside it, not overwritten.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    const fs::path aside = WithSuffix(path_, fmt::format(".replaced-{}", ms).c_str());
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec)
        Log::Error("Settings store {}: the file in its place could not be moved aside: {}", path_,
                   ec.message());
    else
        Log::Warning("Settings store {}: the file in its place was moved to {}", path_, aside);
}

std::optional<std::string> SettingsStore::GetString(std::string_view key) const {
    if (!CheckOpen("cannot read")) return std::nullopt;
    Statement get(db_, "SELECT value FROM prefs WHERE key = ?1");
    if (!get.Bind(1, key)) {
        FailSql(fmt::format("cannot read {:?}", key));
        return std::nullopt;
    }
    switch (get.Next()) {
        case Statement::Step::Row:
            return get.ColumnText(0);
        case Statement::Step::Done:
            return std::nullopt;
        case Statement::Step::Error:
            break;
    }
    FailSql(fmt::format("cannot read {:?}", key));
    return std::nullopt;
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    const KeyValue one{key, value};
    return Write(std::span(&one, 1));
}

bool SettingsStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<KeyValue> views;
    views.reserve(values.size());
    for (const auto& [key, value] : values) views.push_back({key, value});
    return Write(views);
}

bool SettingsStore::Write(std::span<const KeyValue> values) {
    const auto what = [&] {
        return values.size() == 1 ? fmt::format("cannot write {:?}", values[0].key)
                                  : fmt::format("cannot write {} values", values.size());
    };
    if (!ReadyToWrite(what())) return false;
    Transaction tx(db_);
    if (!tx.active()) return FailSql(what());
    Statement set(db_, kUpsert);
    std::optional<Statement> del;
    for (const auto& [key, value, erase] : values) {
        if (erase && !del) del.emplace(db_, kDelete);
        Statement& step = erase ? *del : set;
        if (!step.Bind(1, key) || (!erase && !step.Bind(2, value)) || !step.Run()) {
            if (values.size() == 1) return FailSql(what());
            return FailSql(fmt::format("cannot write {:?} (no value of the batch was stored)", key));
        }
        step.Reset();
    }
    if (!tx.Commit()) return FailSql(what());
    CheckpointIfLarge();
    NoteLogFiles();
    return true;
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!CheckOpen("cannot read")) return false;
    Statement has(db_, "SELECT 1 FROM prefs WHERE key = ?1");
    if (!has.Bind(1, key)) return FailSql(fmt::format("cannot read {:?}", key));
    switch (has.Next()) {
        case Statement::Step::Row:
            return true;
        case Statement::Step::Done:
            return false;
        case Statement::Step::Error:
            break;
    }
    return FailSql(fmt::format("cannot read {:?}", key));
}

bool SettingsStore::DeleteKey(std::string_view key) {
    if (!ReadyToWrite(fmt::format("cannot delete {:?}", key))) return false;
    Transaction tx(db_);
    if (!tx.active()) return FailSql(fmt::format("cannot delete {:?}", key));
    Statement del(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!del.Bind(1, key) || !del.Run() || !tx.Commit())
        return FailSql(fmt::format("cannot delete {:?}", key));
    CheckpointIfLarge();
    NoteLogFiles();
    return true;
}

std::optional<int> SettingsStore::GetInt(std::string_view key) const {
    std::optional<std::string> text = GetString(key);
    return text ? ParseNumber<int>(*text) : std::nullopt;
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return SetString(key, fmt::format("{}", value));
}

std::optional<float> SettingsStore::GetFloat(std::string_view key) const {
    std::optional<std::string> text = GetString(key);
    return text ? ParseNumber<float>(*text) : std::nullopt;
}

// fmt writes the shortest text that reads back to the same float.
bool SettingsStore::SetFloat(std::string_view key, float value) {
    return SetString(key, fmt::format("{}", value));
}

bool SettingsStore::CheckOpen(std::string_view what) const {
    lastError_.clear();
    if (db_ == nullptr) return Fail(fmt::format("{}: the store is not open", what));
    return true;
}

bool SettingsStore::FailSql(std::string_view what) const {
    return Fail(fmt::format("{}: {}", what, db_ != nullptr ? sqlite3_errmsg(db_) : "the store is not open"));
}

bool SettingsStore::Fail(std::string message) const {
    lastError_ = std::move(message);
    Log::Error("Settings store {}: {}", path_, lastError_);
    return false;
}

}  // namespace eng
