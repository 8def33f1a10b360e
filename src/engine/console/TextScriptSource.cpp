/*
 * Holds script lines in a queue that the constructor and Append fill at the back and Next empties
 * from the front. The open flag matters only once the queue is empty, so lines appended before
 * Close are still delivered.
 */
#include "engine/console/TextScriptSource.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace eng {

TextScriptSource::TextScriptSource(std::string_view text, bool open) : open_(open) {
    size_t start = 0;
    // A final line break adds no empty line, but blank lines inside count: "a\n\nb\n" gives "a",
    // "" and "b".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

std::unique_ptr<TextScriptSource> TextScriptSource::FromFile(const std::filesystem::path& path,
                                                             std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot open script '{}': {}", path.string(), std::strerror(errno));
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is no error: copying nothing sets the fail flag on `text`, not on `in`, and
    // the script has no lines.
    if (in.bad()) {
        error = fmt::format("cannot read script '{}'", path.string());
        return nullptr;
    }
    return std::make_unique<TextScriptSource>(text.str());
}

void TextScriptSource::Append(std::string line) {
    lines_.push_back(std::move(line));
}

ScriptSource::Read TextScriptSource::Next(std::string& line) {
    if (lines_.empty()) return open_ ? Read::Pending : Read::End;
    line = std::move(lines_.front());
    lines_.pop_front();
    return Read::Line;
}

}  // namespace eng
