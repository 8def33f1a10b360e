/*
 * Collects the reason for a failed read and the place it happened. Two paths are kept: trail_ is
 * filled innermost first while a failure unwinds and is read by Result, while path_ is kept
 * outermost first during field-by-field reading and is read by PathText.
 */
#include "engine/serial/ReadContext.h"

namespace eng::serial::detail {

// Returning false lets a reader fail and return in one statement; a later message replaces the
// earlier one.
bool ReadContext::Fail(std::string_view message) {
    message_.assign(message);
    return false;
}

void ReadContext::AddKey(std::string_view key) {
    trail_.push_back(Step{std::string(key), 0, false});
}

void ReadContext::AddIndex(std::size_t index) {
    trail_.push_back(Step{{}, index, true});
}

// The key is copied, since the reader's view may not outlive the next key. Pair each call with
// Leave.
void ReadContext::EnterKey(std::string_view key) {
    path_.push_back(Step{std::string(key), 0, false});
}

void ReadContext::EnterIndex(std::size_t index) {
    path_.push_back(Step{{}, index, true});
}

std::string ReadContext::PathText() const {
    std::string path;
    for (const Step& step : path_) {
        if (step.isIndex) {
            path += '[' + std::to_string(step.index) + ']';
        } else {
            if (!path.empty()) path += '.';
            path += step.key;
        }
    }
    return path;
}

void ReadContext::NoteDuplicate(std::string_view key) {
    if (!duplicates) return;
    // The path is only followed when reading field by field; an ordinary read names the key.
    std::string path = lenient() ? PathText() : std::string();
    if (!path.empty()) path += '.';
    duplicates->push_back(path.append(key));
}

// Needs resets to be set. Clearing trail_ keeps this failure's steps out of a later Result; path_
// stays, as the read goes on from there.
void ReadContext::NoteReset() {
    resets->push_back(PathText() + ": " + message_);
    message_.clear();
    trail_.clear();
}

ReadResult ReadContext::Result() const {
    ReadResult result;
    result.ok = false;
    if (trail_.empty()) {
        result.error = "at top level: " + message_;
        return result;
    }
    std::string path;
    // Walked backwards to put the outermost step first: amount, 2, inventory becomes
    // inventory[2].amount.
    for (auto it = trail_.rbegin(); it != trail_.rend(); ++it) {
        if (it->isIndex) {
            path += '[';
            path += std::to_string(it->index);
            path += ']';
        } else {
            if (!path.empty()) path += '.';
            path += it->key;
        }
    }
    result.error = "at '" + path + "': " + message_;
    return result;
}

}  // namespace eng::serial::detail
