#pragma once
// One GET of a JSON answer, done on the calling thread with libcurl: it ends by `deadline` and holds at
// most `maxBodyBytes` of body (and a small allowance of header) whatever the server does. A cut-off,
// oversized, redirected or non-JSON answer is a failure with the reason.
#include <chrono>
#include <cstddef>
#include <string>

#include "services/http/HttpAddress.h"
#include "services/http/HttpClient.h"

namespace services {

// The most header a server may send before its body.
constexpr size_t kMaxHeaderBytes = 16 * 1024;

// `extraAuthorityFile`, when not empty, is trusted beside the system's certificate authorities.
HttpResponse BoundedGet(const HttpAddress& address, size_t maxBodyBytes,
                        std::chrono::steady_clock::time_point deadline,
                        const std::string& extraAuthorityFile);

// "application/json" or "application/<something>+json", with or without parameters.
bool IsJsonContentType(std::string_view contentType);

}  // namespace services
