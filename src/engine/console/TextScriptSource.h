#pragma once
// Script lines held in memory: a whole file read at once, or lines appended as they are typed
// (then the source stays open until closed).
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/console/ScriptSource.h"

namespace eng {

class TextScriptSource : public ScriptSource {
public:
    // The lines of `text`; `open` keeps the source waiting for appended lines after them.
    explicit TextScriptSource(std::string_view text = {}, bool open = false);
    // Null (with the reason) when the file cannot be read.
    static std::unique_ptr<TextScriptSource> FromFile(const std::filesystem::path& path, std::string& error);

    void Append(std::string line);
    void Close() { open_ = false; }

    Read Next(std::string& line) override;

private:
    std::deque<std::string> lines_;
    bool open_;
};

}  // namespace eng
