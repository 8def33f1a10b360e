#pragma once
// One GET of a JSON answer, done on the calling thread: it ends by `deadline` and holds at most
// `maxBodyBytes` of body (plus a small header allowance) whatever the server does. A cut-off,
// oversized, redirected or non-JSON answer is a failure with the reason.
#include <chrono>
#include <cstddef>

#include "services/http/HttpAddress.h"
#include "services/http/HttpClient.h"

namespace services {

class TlsContext;

HttpResponse BoundedGet(const HttpAddress& address, size_t maxBodyBytes,
                        std::chrono::steady_clock::time_point deadline, const TlsContext* tls);

}  // namespace services
