/*
 * Appends text lines to a file through one descriptor opened with O_APPEND. Open closes any
 * earlier file, makes the folders, opens the new one and trims an unfinished last line before
 * Append can add to it. Append joins the line and its newline into one buffer, which WriteAll
 * pushes out.
 */
#include "services/analytics/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace services {

AnalyticsFile::~AnalyticsFile() {
    Close();
}

bool AnalyticsFile::Open(const std::filesystem::path& path) {
    Close();
    path_ = path;
    std::error_code ec;
    // The result in ec is not examined: if the folder is still missing, the open below fails and
    // supplies the reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = "cannot open '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    // A run killed mid-line left a tail without its newline; that line was never whole, so it goes.
    if (!DropTornTail()) {
        Close();
        return false;
    }
    error_.clear();
    return true;
}

// Searches backwards, a chunk at a time, for the last newline and cuts the file just after it. For
// "abc\ndefghi" (10 bytes) the newline is at offset 3, so keep is 4 and "defghi" goes; a file with
// no newline is cut to nothing.
bool AnalyticsFile::DropTornTail() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_size == 0) return true;
    // A second descriptor is needed because fd_ is write-only.
    const int reader = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) return true;  // cannot look: append anyway
    off_t end = st.st_size;
    off_t keep = 0;
    char chunk[4096];
    bool found = false;
    while (end > 0 && !found) {
        const off_t start = end > off_t(sizeof chunk) ? end - off_t(sizeof chunk) : 0;
        const ssize_t n = ::pread(reader, chunk, size_t(end - start), start);
        if (n <= 0) break;
        for (ssize_t i = n - 1; i >= 0; --i) {
            if (chunk[i] == '\n') {
                keep = start + i + 1;
                found = true;
                break;
            }
        }
        end = start;
    }
    ::close(reader);
    if (keep == st.st_size) return true;
    if (::ftruncate(fd_, keep) != 0) {
        error_ = "cannot mend '" + path_.string() + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

void AnalyticsFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Resetting to -1 lets Close run again, as from the destructor, without closing a descriptor
    // number that may have been reused.
    fd_ = -1;
}

bool AnalyticsFile::Append(std::string_view line) {
    if (fd_ < 0) {
        if (error_.empty()) error_ = "the analytics file is not open";  // else keep why it did not open
        return false;
    }
    if (line.find('\n') != std::string_view::npos) {
        error_ = "a line with a newline in it was refused";
        return false;
    }
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line);
    whole.push_back('\n');
    return WriteAll(whole);
}

bool AnalyticsFile::WriteAll(std::string_view bytes) {
    // One write for the whole line; O_APPEND puts it at the end even if another writer appended.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal arrived before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            error_ = "cannot write '" + path_.string() + "': " + std::strerror(errno);
            return false;
        }
        // write may accept fewer bytes than asked; the rest goes in the next round.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace services
