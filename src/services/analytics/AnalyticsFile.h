#pragma once
// An append-only file of text lines. Each line goes to the file in one write as soon as it is
// appended, so a killed game loses at most the line being written. A line counts once its newline is
// written: a tail left without one by a killed run is cut off when the file is next opened, so new
// lines never join a torn one.
// Not thread-safe: one file, one thread.
#include <filesystem>
#include <string>
#include <string_view>

namespace services {

class AnalyticsFile {
public:
    AnalyticsFile() = default;
    ~AnalyticsFile();
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    // Opens (creating the file and its folders) for appending; false with error() when it cannot.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }

    // Writes `line` and a newline; `line` must not hold a newline of its own (it is refused).
    bool Append(std::string_view line);
    const std::string& error() const { return error_; }

private:
    bool WriteAll(std::string_view bytes);
    bool DropTornTail();

    int fd_ = -1;
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace services
