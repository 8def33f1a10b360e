#pragma once
// Writes to a SettingsStore on a thread of its own, so the frame never waits on the disk.
//
// The main thread hands over finished texts with Write() and goes on at once. Writes that arrive
// faster than the disk takes them are coalesced: a write still waiting is merged into the newer
// one (the newer value of a key wins), so an older value is never stored after a newer one. Each
// write is one transaction. What happened is read back with status(); Drain() waits for the last
// write (quitting). The destructor drains too.
//
// The writer owns its store connection (open one for it on the same file: SQLite keeps the two
// apart), so whoever else has the file open can read it or close theirs at any time. Read() reads
// through the writer's own connection, waiting for a write in progress.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace eng {

class StoreWriter {
public:
    // Shared so that a caller can keep the text it handed over (for comparing or for a later write
    // of its own) without a copy of a megabyte document.
    using Text = std::shared_ptr<const std::string>;
    using Values = std::vector<std::pair<std::string, Text>>;

    struct Status {
        uint64_t submitted = 0;  // ticket of the newest write handed over (0: none yet)
        uint64_t done = 0;       // ticket of the newest write that is on disk
        // True while the newest write that was tried failed; `error` says why. The values of a
        // failed write are tried again with the next write, under its newer values.
        bool failing = false;
        std::string error;
        uint64_t failures = 0;  // writes that failed so far
    };

    // Takes an open store.
    explicit StoreWriter(SettingsStore store);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Queues the values as one write and returns its ticket at once. A null text deletes its key.
    uint64_t Write(Values values);
    // The same, with values the writer's thread makes when it takes the write (a snapshot turned
    // into text there, so the frame does not pay for it). A newer producer replaces one still
    // waiting, which then never runs; a key it makes wins over the same key given as a value.
    using Producer = std::function<Values()>;
    uint64_t Write(Producer produce);
    // Waits until every write handed over so far has been tried. True when the last one is on disk.
    bool Drain();
    Status status() const;

    std::optional<std::string> Read(std::string_view key);
    const std::filesystem::path& path() const { return store_.path(); }

private:
    void Run();
    // Writes what is waiting, with `lock` on mutex_ held on entry and on return.
    void WriteNext(std::unique_lock<std::mutex>& lock);
    // The same, taking the lock (the one-thread build's task).
    void WriteWaiting();
    // Puts `older` under `newer`: keys of `older` that `newer` lacks are added.
    static void MergeUnder(Values& newer, Values older);

    SettingsStore store_;
    // Held for the whole of a disk write or read; never by the main thread during play.
    std::mutex storeMutex_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // What the next write holds: given values, and the newest producer.
    struct Pending {
        Values values;
        Producer produce;
    };
    std::optional<Pending> pending_;
    Values unwritten_;
    uint64_t Queue(Values values, Producer produce);
    uint64_t pendingTicket_ = 0;
    bool writing_ = false;
    bool stopping_ = false;
    Status status_;
    std::thread thread_;
    // Tasks posted for a later write hold it weakly, so a task after the writer is gone does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Convenience for callers with plain strings.
inline StoreWriter::Text MakeText(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}

}  // namespace eng
