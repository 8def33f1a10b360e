/*
 * Passes settings writes to a background thread through a single pending slot, so waiting writes
 * merge instead of lining up. Queue() fills the slot and wakes Run(), whose WriteNext() empties
 * it, makes the values, stores them and records the outcome. mutex_ guards the slot, flags and
 * status and is released during the slow work, while storeMutex_ covers the store's writes and
 * reads. Without threads, posted tasks and Drain() do the writing.
 */
#include "engine/store/StoreWriter.h"

#include <fmt/std.h>

#include "engine/core/Log.h"
#include "engine/platform/BrowserFiles.h"
#include "engine/platform/TaskQueue.h"
#include "engine/platform/Threads.h"

namespace eng {

// Without threads (the browser) each write runs as a task between frames instead.
StoreWriter::StoreWriter(SettingsStore store) : store_(std::move(store)) {
    // Started in the body rather than the initialiser list, so members declared after thread_ are
    // also built before Run() can touch them.
    if constexpr (platform::kHasThreads) thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
    if (!Drain()) Log::Error("Settings store {}: the last write before closing failed", store_.path());
    {
        // Set under the mutex so that Run() cannot test its condition just before the change and
        // then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// A null text counts as present, so a newer deletion beats an older value: {a=2, b=null} over
// {a=1, b=1, c=1} gives {a=2, b=null, c=1}.
void StoreWriter::MergeUnder(Values& newer, Values older) {
    for (auto& [key, text] : older) {
        bool present = false;
        for (const auto& kept : newer) present = present || kept.first == key;
        if (!present) newer.emplace_back(std::move(key), std::move(text));
    }
}

uint64_t StoreWriter::Write(Values values) {
    return Queue(std::move(values), nullptr);
}

uint64_t StoreWriter::Write(Producer produce) {
    return Queue({}, std::move(produce));
}

uint64_t StoreWriter::Queue(Values values, Producer produce) {
    uint64_t ticket;
    Producer superseded;  // released outside the lock: it may hold a whole document
    {
        std::lock_guard lock(mutex_);
        ticket = ++status_.submitted;
        if (!pending_) {
            pending_.emplace();
            // The values of a write that failed go along under the newer ones.
            pending_->values = std::exchange(unwritten_, {});
        }
        MergeUnder(values, std::move(pending_->values));
        pending_->values = std::move(values);
        if (produce) {
            superseded = std::move(pending_->produce);
            pending_->produce = std::move(produce);
        }
        // A merged write carries the newest ticket: when 3 and 4 wait together, `done` goes
        // straight to 4.
        pendingTicket_ = ticket;
    }
    wake_.notify_one();
    if constexpr (!platform::kHasThreads) {
        platform::TaskQueue::Post([this, alive = std::weak_ptr<int>(alive_)] {
            if (alive.lock()) WriteWaiting();
        });
    }
    return ticket;
}

void StoreWriter::WriteWaiting() {
    std::unique_lock lock(mutex_);
    if (pending_) WriteNext(lock);
}

bool StoreWriter::Drain() {
    // With no thread to empty the slot, the wait below would never end if this call did not write
    // first.
    if constexpr (!platform::kHasThreads) WriteWaiting();
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return !pending_ && !writing_; });
    return !status_.failing;
}

StoreWriter::Status StoreWriter::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::optional<std::string> StoreWriter::Read(std::string_view key) {
    std::lock_guard lock(storeMutex_);
    return store_.GetString(key);
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return pending_.has_value() || stopping_; });
        if (!pending_) return;  // stopping with nothing left to write
        WriteNext(lock);
    }
}

void StoreWriter::WriteNext(std::unique_lock<std::mutex>& lock) {
    // Emptying the slot before unlocking lets Queue() open a new one during the write; writing_
    // keeps Drain() waiting although the slot is empty.
    Pending next = std::move(*pending_);
    const uint64_t ticket = pendingTicket_;
    pending_.reset();
    writing_ = true;
    lock.unlock();

    Values values;
    if (next.produce) {
        values = next.produce();
        // Frees whatever the producer captured before the disk write starts.
        next.produce = nullptr;
    }
    MergeUnder(values, std::move(next.values));

    std::vector<KeyValue> views;
    views.reserve(values.size());
    for (const auto& [key, text] : values) views.push_back({key, text ? std::string_view(*text) : "", !text});
    bool ok;
    std::string error;
    {
        std::lock_guard storeLock(storeMutex_);
        ok = store_.Write(views);
        if (!ok) error = store_.lastError();
    }
    if (ok) platform::BrowserFiles::PersistSoon();

    lock.lock();
    writing_ = false;
    if (ok) {
        status_.done = ticket;
        status_.failing = false;
        status_.error.clear();
    } else {
        status_.failing = true;
        status_.error = std::move(error);
        ++status_.failures;
        // Nothing handed over is dropped: it rides along with the next write.
        if (pending_) {
            MergeUnder(pending_->values, std::move(values));
            values.clear();
        } else {
            unwritten_ = std::move(values);
        }
    }
    // With another write already waiting, Drain() could not return yet, so the notification is
    // left to that write.
    if (!pending_) idle_.notify_all();
    // Released outside the lock; the texts may be large.
    lock.unlock();
    values.clear();
    lock.lock();
}

}  // namespace eng
