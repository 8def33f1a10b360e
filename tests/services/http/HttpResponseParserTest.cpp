/*
 * Feeds raw answers to HttpResponseParser and checks that each ends as a complete body or as a
 * refusal whose error gives the reason. Read drives a fresh parser and copies its end state into
 * an Outcome. The table test runs each case through it twice, as one block and byte by byte, and
 * expects the same result both ways. Cases that never call Close show that the parser decides from
 * the bytes alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/http/HttpResponseParser.h"

namespace {

using services::HttpResponseParser;

// The body limit in bytes given to each parser. The table depends on it: errors are matched
// against "larger than 64", and chunk sizes are picked to cross it.
constexpr size_t kLimit = 64;
// Stops after one header line, without the blank line, so a case can add more headers or end the
// header itself.
const std::string kJson = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";

struct Outcome {
    bool ok;
    std::string body;
    std::string error;
};

Outcome Read(const std::string& bytes, bool bytewise, bool closeAtEnd) {
    HttpResponseParser parser(kLimit);
    if (bytewise) {
        // One-byte views split line endings, header names and chunk sizes, so the parser has to
        // keep its place between calls. Feeding stops at the first false.
        for (char c : bytes)
            if (!parser.Feed(std::string_view(&c, 1))) break;
    } else {
        parser.Feed(bytes);
    }
    // Close stands for the end of the connection. It completes a body that runs until close and
    // turns one that is still short into an error; a parser that has already decided is left as it
    // is.
    if (closeAtEnd && !parser.done() && !parser.failed()) parser.Close();
    return {parser.done(), parser.body(), parser.error()};
}

TEST(HttpResponseParserTest, AnswersAreReadWholeOrRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::string bytes;
        bool closeAtEnd;
        bool ok;
        // The exact body when `ok` is true, otherwise a piece of text the error must contain.
        std::string bodyOrError;
    };
    const std::string big(kLimit + 1, 'x');
    // Chunk sizes are hexadecimal: 20 and 21 mean 32 and 33 bytes, 65 together, so the second
    // chunk is refused at its size line, before its data. In the accepted chunked case 3 + 3 + 1
    // bytes join to {"a":1}, leaving out the x=y extension and the T trailer.
    for (const Case& c : std::vector<Case>{
             {"length", kJson + "Content-Length: 4\r\n\r\n{}  and more", false, true, "{}  "},
             {"until close", kJson + "\r\n{\"a\":1}", true, true, "{\"a\":1}"},
             {"chunked",
              kJson + "Transfer-Encoding: chunked\r\n\r\n3;x=y\r\n{\"a\r\n3\r\n\":1\r\n1\r\n}\r\n0\r\nT: "
                      "1\r\n\r\n",
              false, true, "{\"a\":1}"},
             {"bare newlines",
              "HTTP/1.0 200 OK\nContent-Type: application/json; charset=utf-8\nContent-Length: 2\n\n{}",
              false, true, "{}"},
             {"json suffix type", "HTTP/1.1 200 OK\r\nContent-Type: Application/Problem+JSON\r\n\r\n[]", true,
              true, "[]"},
             {"image", "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n\r\n{}", true, false, "not JSON"},
             {"html", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n{}", true, false, "not JSON"},
             {"no type", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", false, false, "not JSON"},
             {"redirect", "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\n\r\n", false, false,
              "redirects are not followed"},
             {"error status", "HTTP/1.1 503 Busy\r\n\r\n", false, false, "HTTP status 503"},
             {"declared too long", kJson + "Content-Length: 1500000000\r\n\r\n", false, false,
              "larger than 64"},
             {"too long until close", kJson + "\r\n" + big, true, false, "larger than 64"},
             {"chunk too long", kJson + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFF\r\n", false, false,
              "larger than 64"},
             {"chunks add up too long",
              kJson + "Transfer-Encoding: chunked\r\n\r\n20\r\n" + std::string(32, 'x') + "\r\n21\r\n", false,
              false, "larger than 64"},
             {"cut off", kJson + "Content-Length: 10\r\n\r\n{\"a\"", true, false, "cut off after 4 bytes"},
             {"chunked cut off", kJson + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n", true, false,
              "cut off"},
             {"endless header", "HTTP/1.1 200 OK\r\nX: " + std::string(20000, 'a'), false, false,
              "header is larger"},
             {"endless chunk line", kJson + "Transfer-Encoding: chunked\r\n\r\n" + std::string(2000, '1'),
              false, false, "too long"},
             {"bad chunk size", kJson + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", false, false,
              "chunk size"},
             {"chunk longer than said", kJson + "Transfer-Encoding: chunked\r\n\r\n1\r\n{}\r\n", false, false,
              "longer than it says"},
             {"two lengths", kJson + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", false, false,
              "two different"},
             {"gzip", kJson + "Transfer-Encoding: gzip\r\n\r\n", false, false, "transfer encoding"},
             {"not http", "SSH-2.0-OpenSSH\r\n\r\n", false, false, "status line"},
             {"closed at once", "", true, false, "before the answer's header"},
         }) {
        for (const bool bytewise : {false, true}) {
            const Outcome o = Read(c.bytes, bytewise, c.closeAtEnd);
            EXPECT_EQ(c.ok, o.ok) << c.name << (bytewise ? " (byte by byte): " : ": ") << o.error;
            if (c.ok) {
                EXPECT_EQ(c.bodyOrError, o.body) << c.name;
            } else {
                EXPECT_NE(std::string::npos, o.error.find(c.bodyOrError)) << c.name << ": " << o.error;
                EXPECT_EQ("", o.body) << c.name;  // nothing of a refused answer is handed on
            }
        }
    }
}

TEST(HttpResponseParserTest, TheStatusIsKnownEvenWhenTheAnswerIsRefused) {
    HttpResponseParser parser(kLimit);
    // Header and body arrive in one call, and the status must stay readable after the refusal.
    parser.Feed("HTTP/1.1 404 Not Found\r\nContent-Type: application/json\r\n\r\n{}");
    EXPECT_TRUE(parser.failed());
    EXPECT_EQ(404, parser.status());
}

}  // namespace
