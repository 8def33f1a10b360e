/*
 * Parses an HTTP/1.x answer fed in pieces of any size, and collects its body within a limit. Feed
 * is a state machine: it gathers the header in pending_, and ParseHead then chooses whether the
 * body ends by length, by chunks or by the connection closing. The chunked path cycles through
 * size, data and line end until a zero size leads to the trailer. Once the input ends, Close must
 * be called to tell a whole answer from a cut-off one. Failed is final, and drops the body
 * gathered so far.
 */
#include "services/http/HttpResponseParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace services {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which bytes above 127 would give
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Where the body starts: after the first empty line ("\n\n" or "\n\r\n"), searched from `from`.
size_t HeadEnd(const std::string& s, size_t from) {
    // Returns the index just past the blank line: for "A\r\n\r\nB" the newline at 2 is followed by
    // "\r\n", so the result is 5, the position of B.
    for (size_t i = s.find('\n', from); i != std::string::npos; i = s.find('\n', i + 1)) {
        if (i + 1 < s.size() && s[i + 1] == '\n') return i + 2;
        if (i + 2 < s.size() && s[i + 1] == '\r' && s[i + 2] == '\n') return i + 3;
    }
    return std::string::npos;
}

// Accepts digits only, over the whole text: from_chars takes no plus sign, leading space or "0x",
// and the end check refuses "12a" in base 10, where parsing stops after "12". Sixteen characters
// are enough for a full 64-bit value in hexadecimal.
bool ParseNumber(std::string_view text, int base, size_t& out) {
    if (text.empty() || text.size() > 16) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}

bool IsJson(std::string_view contentType) {
    // Parameters and letter case do not count: "Application/JSON; charset=utf-8" is reduced to
    // "application/json".
    const std::string media = Lower(Trim(contentType.substr(0, contentType.find(';'))));
    return media == "application/json" || (media.size() > 5 && media.ends_with("+json"));
}

}  // namespace

bool HttpResponseParser::Fail(std::string why) {
    if (state_ != State::Failed) error_ = std::move(why);
    state_ = State::Failed;
    body_.clear();  // a cut-off answer hands nothing on
    return false;
}

bool HttpResponseParser::Append(std::string_view bytes) {
    // body_ never exceeds maxBody_, so this subtraction cannot wrap, whereas adding the two sizes
    // could.
    if (bytes.size() > maxBody_ - body_.size())
        return Fail("the answer is larger than " + std::to_string(maxBody_) + " bytes");
    body_.append(bytes);
    return true;
}

bool HttpResponseParser::ParseHead(std::string_view head) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < head.size();) {
        size_t end = head.find('\n', start);
        if (end == std::string_view::npos) end = head.size();
        lines.push_back(Trim(head.substr(start, end - start)));
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty()) return Fail("the answer has no status line");
    const std::string_view statusLine = lines.front();
    // The positions are fixed: in "HTTP/1.1 200 OK" the space is at 8, the code at 9 to 11 and the
    // next space at 12. The reason phrase may be missing, so 12 characters suffice.
    size_t code = 0;
    if (!statusLine.starts_with("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ' ||
        !ParseNumber(statusLine.substr(9, 3), 10, code) || code < 100 || code > 599 ||
        (statusLine.size() > 12 && statusLine[12] != ' '))
        return Fail("the answer does not begin with an HTTP/1.x status line");
    status_ = static_cast<int>(code);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = head.substr(lines[i].data() - head.data(), lines[i].size());
        const size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos || line.front() == ' ' || line.front() == '\t')
            return Fail("malformed header line in the answer");
        const std::string name = Lower(Trim(line.substr(0, colon)));
        const std::string value(Trim(line.substr(colon + 1)));
        // A repeated header with the same value changes nothing, and differing values are joined
        // with a comma. Content-Length is the exception, since two lengths would leave the end of
        // the body ambiguous.
        auto [it, fresh] = headers_.emplace(name, value);
        if (!fresh) {
            if (name == "content-length" && it->second != value)
                return Fail("the answer gives two different lengths");
            if (it->second != value) it->second += ", " + value;
        }
    }

    if (status_ < 200 || status_ > 299) {
        const bool redirect = status_ >= 300 && status_ < 400;
        return Fail("HTTP status " + std::to_string(status_) +
                    (redirect ? " (redirects are not followed)" : ""));
    }
    const auto type = headers_.find("content-type");
    if (type == headers_.end() || !IsJson(type->second))
        return Fail("the answer is not JSON (content type '" +
                    (type == headers_.end() ? std::string() : type->second.substr(0, 80)) + "')");
    // Looked at before Content-Length, so when both are present the chunk sizes decide where the
    // body ends.
    if (const auto te = headers_.find("transfer-encoding"); te != headers_.end()) {
        if (Lower(te->second) != "chunked") return Fail("the answer's transfer encoding is not supported");
        state_ = State::ChunkSize;
        return true;
    }
    if (const auto cl = headers_.find("content-length"); cl != headers_.end()) {
        size_t length = 0;
        if (!ParseNumber(cl->second, 10, length)) return Fail("the answer's length is not a number");
        if (length > maxBody_)
            return Fail("the answer is larger than " + std::to_string(maxBody_) + " bytes");
        remaining_ = length;
        // An empty body must be finished here: no further bytes would come to move it out of Body,
        // and Close would report it as cut off.
        state_ = length == 0 ? State::Done : State::Body;
        return true;
    }
    // With neither header, only the closing connection marks the end, which Close then accepts.
    state_ = State::BodyToClose;
    return true;
}

bool HttpResponseParser::StartChunk(std::string_view line) {
    // A chunk extension after ';' is ignored: "1a;x=y" gives 0x1a, that is 26 bytes.
    line = Trim(line.substr(0, line.find(';')));
    size_t size = 0;
    if (!ParseNumber(line, 16, size)) return Fail("malformed chunk size in the answer");
    if (size == 0) {
        state_ = State::Trailer;
        remaining_ = 0;  // counts the trailer's bytes
        return true;
    }
    // Checked against the room left, before the data arrives: with a limit of 100 and 80 bytes
    // held, a chunk of 21 is refused.
    if (size > maxBody_ - body_.size())
        return Fail("the answer is larger than " + std::to_string(maxBody_) + " bytes");
    remaining_ = size;
    state_ = State::ChunkData;
    return true;
}

bool HttpResponseParser::Feed(std::string_view in) {
    while (!in.empty()) {
        switch (state_) {
            case State::Done:
                return true;
            case State::Failed:
                return false;
            case State::Head: {
                const size_t before = pending_.size();
                const size_t room = kMaxHeaderBytes - before;
                pending_.append(in.substr(0, room));
                // Searching from a little before the new bytes finds a blank line split between
                // pieces, such as "\n\r" and then "\n", without scanning the whole header again.
                const size_t end = HeadEnd(pending_, before < 3 ? 0 : before - 3);
                if (end == std::string::npos) {
                    if (pending_.size() >= kMaxHeaderBytes)
                        return Fail("the answer's header is larger than " + std::to_string(kMaxHeaderBytes) +
                                    " bytes");
                    in.remove_prefix(std::min(room, in.size()));
                    break;
                }
                // Bytes of this piece past the header belong to the body.
                in.remove_prefix(end - before);
                const std::string head = pending_.substr(0, end);
                // The chunk states gather their lines in the same buffer, so it must be empty
                // before they start.
                pending_.clear();
                if (!ParseHead(head)) return false;
                break;
            }
            case State::Body:
            case State::ChunkData: {
                const size_t take = std::min(remaining_, in.size());
                if (!Append(in.substr(0, take))) return false;
                in.remove_prefix(take);
                remaining_ -= take;
                // A chunk's data is followed by a line break of its own, which ChunkEnd consumes
                // before the next size is read.
                if (remaining_ == 0) state_ = state_ == State::Body ? State::Done : State::ChunkEnd;
                break;
            }
            case State::BodyToClose:
                if (!Append(in)) return false;
                in = {};
                break;
            case State::ChunkSize:
            case State::ChunkEnd:
            case State::Trailer: {
                const size_t newline = in.find('\n');
                // When there is no newline, npos is the largest size_t, so the minimum is the
                // whole piece.
                const size_t take = std::min(newline, in.size());
                if (take > kMaxLineBytes - pending_.size()) return Fail("a line of the answer is too long");
                // The line limit alone would allow endless short trailer lines, so their total is
                // bounded too.
                if (state_ == State::Trailer && (remaining_ += take) > kMaxHeaderBytes)
                    return Fail("the answer's trailer is too long");
                pending_.append(in.substr(0, take));
                if (newline == std::string_view::npos) {
                    in = {};
                    break;
                }
                in.remove_prefix(newline + 1);
                const std::string line = std::move(pending_);
                pending_.clear();
                if (state_ == State::ChunkSize) {
                    if (!StartChunk(line)) return false;
                } else if (state_ == State::ChunkEnd) {
                    // Only the line break may follow the announced bytes; anything else means that
                    // size and data disagree.
                    if (!Trim(line).empty()) return Fail("a chunk of the answer is longer than it says");
                    state_ = State::ChunkSize;
                } else if (Trim(line).empty()) {
                    state_ = State::Done;
                }
                break;
            }
        }
    }
    return state_ != State::Failed;
}

// Tells the parser that the connection has ended. That completes a body without a declared length,
// but in the header, a counted body or the chunked states, trailer included, it means the answer
// was cut off.
bool HttpResponseParser::Close() {
    switch (state_) {
        case State::Done:
            return true;
        case State::Failed:
            return false;
        case State::BodyToClose:
            state_ = State::Done;
            return true;
        case State::Head:
            return Fail("the connection closed before the answer's header ended");
        default:
            return Fail("the answer was cut off after " + std::to_string(body_.size()) + " bytes");
    }
}

}  // namespace services
