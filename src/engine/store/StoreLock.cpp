/*
 * Holds an exclusive flock on a ".lock" file beside the store for as long as its descriptor stays
 * open, so the kernel drops the lock even when the process is killed.
 */
#include "engine/store/StoreLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), made_(other.made_), file_(std::move(other.file_)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        made_ = other.made_;
        file_ = std::move(other.file_);
    }
    return *this;
}

std::filesystem::path StoreLock::LockFileOf(const std::filesystem::path& store) {
    std::filesystem::path lock = store;
    lock += ".lock";
    return lock;
}

StoreLock::Result StoreLock::Acquire(const std::filesystem::path& store, std::string& why) {
    Release();
    const std::filesystem::path file = LockFileOf(store);
    // O_EXCL fails on an existing file, so made is true only when this call created it; Discard
    // relies on that.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool made = fd >= 0;
    if (!made && errno == EEXIST) fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("no lock file: ") + std::strerror(errno);
        return Result::NoLock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        made_ = made;
        file_ = file;
        return Result::Held;
    }
    // Saved first because close may overwrite errno, which tells a lock held elsewhere from a
    // failure to lock at all.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        why = "this save is in use by another running game";
        return Result::InUse;
    }
    why = std::string("the folder gives no lock: ") + std::strerror(error);
    return Result::NoLock;
}

void StoreLock::Discard() {
    // Unlinks before Release, while the lock is still held; a lock file that was already there
    // stays.
    if (fd_ >= 0 && made_) ::unlink(file_.c_str());
    Release();
}

void StoreLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace eng
