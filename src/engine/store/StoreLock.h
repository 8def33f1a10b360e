#pragma once
// One running game per settings store: an advisory lock on a file beside the store ("<store>.lock"),
// held while the game runs. A file of its own, so the lock never meddles with SQLite's own locks and
// survives the store file being deleted or replaced. The lock is per open file, so a second lock of
// the same store fails in this process as in another; it ends with the object or with the process.
#include <filesystem>
#include <string>

namespace eng {

class StoreLock {
public:
    enum class Result {
        Held,    // this object holds the lock
        InUse,   // another running game holds it
        NoLock,  // the folder gives no lock (no lock file can be made, or no locking): run without
    };

    StoreLock() = default;
    ~StoreLock() { Release(); }
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    static std::filesystem::path LockFileOf(const std::filesystem::path& store);

    // Never waits. `why` says what went wrong for InUse and NoLock.
    Result Acquire(const std::filesystem::path& store, std::string& why);
    void Release();
    // Releases the lock and removes the lock file if this object made it (the store it guards
    // could not be opened after all).
    void Discard();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    bool made_ = false;
    std::filesystem::path file_;
};

}  // namespace eng
