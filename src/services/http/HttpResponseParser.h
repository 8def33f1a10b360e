#pragma once
// Reads an HTTP/1.1 answer as its bytes arrive, holding no more than the header allowance and the body
// limit whatever the server sends: an endless header, chunk line or body is an error as soon as it
// passes its bound, not once it ends.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace services {

class HttpResponseParser {
public:
    static constexpr size_t kMaxHeaderBytes = 16 * 1024;
    static constexpr size_t kMaxLineBytes = 1024;  // a chunk-size line

    explicit HttpResponseParser(size_t maxBodyBytes) : maxBody_(maxBodyBytes) {}

    // Takes the next bytes; false once failed (see error()). Bytes after the end are ignored.
    bool Feed(std::string_view bytes);
    // The connection closed: an answer without a length ends here, any other is cut off.
    bool Close();

    bool done() const { return state_ == State::Done; }
    bool failed() const { return state_ == State::Failed; }
    const std::string& error() const { return error_; }
    // Valid once the header section has been read; 0 before.
    int status() const { return status_; }
    // Header names in lower case.
    const std::map<std::string, std::string>& headers() const { return headers_; }
    const std::string& body() const { return body_; }

private:
    enum class State { Head, Body, BodyToClose, ChunkSize, ChunkData, ChunkEnd, Trailer, Done, Failed };

    bool Fail(std::string why);
    bool ParseHead(std::string_view head);
    bool StartChunk(std::string_view line);
    bool Append(std::string_view bytes);

    size_t maxBody_;
    State state_ = State::Head;
    std::string pending_;   // the header section or the line being read
    size_t remaining_ = 0;  // bytes left in the body or the chunk
    int status_ = 0;
    std::map<std::string, std::string> headers_;
    std::string body_;
    std::string error_;
};

}  // namespace services
