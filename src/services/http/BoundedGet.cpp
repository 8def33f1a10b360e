/*
 * Performs one blocking HTTP GET with libcurl and accepts only a 2xx JSON answer within a header
 * limit, a body limit and a deadline. The callbacks enforce the limits while data arrives and
 * share a Transfer with BoundedGet, where they leave the reason when they stop early. Afterwards
 * BoundedGet picks the most telling error in a fixed order: a callback's reason, then the HTTP
 * status, then libcurl's code. A body is handed over only on success.
 */
#include "services/http/BoundedGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace services {

namespace {

struct Transfer {
    CURL* curl = nullptr;
    size_t maxBodyBytes = 0;
    size_t headerBytes = 0;
    std::string body;
    std::string failure;  // set by a callback that stopped the transfer
    // Set by the first body chunk; still false after the transfer when no body arrived.
    bool typeChecked = false;
};

std::string BodyTooLarge(size_t limit) {
    return "the answer is larger than " + std::to_string(limit) + " bytes";
}

// libcurl calls this for each header line, so the count covers the whole header and not one line.
// Returning anything but the size received makes libcurl abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    t.headerBytes += size * count;
    if (t.headerBytes > kMaxHeaderBytes) {
        t.failure = "the answer's header is larger than " + std::to_string(kMaxHeaderBytes) + " bytes";
        return 0;
    }
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    if (!t.typeChecked) {
        // Status and content type are complete once body data arrives, so one check on the first
        // chunk is enough.
        t.typeChecked = true;
        const char* type = nullptr;
        curl_easy_getinfo(t.curl, CURLINFO_CONTENT_TYPE, &type);
        long status = 0;
        curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
        // Only a successful answer's body is read at all; its status tells the rest.
        if (status < 200 || status >= 300) return 0;
        if (!IsJsonContentType(type ? type : "")) {
            t.failure = std::string("the answer is not JSON (content type '") + (type ? type : "") + "')";
            return 0;
        }
    }
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the limit. With a limit of 1000 and
    // 900 bytes held, a chunk of 100 fits and one of 101 stops the transfer.
    if (t.body.size() + n > t.maxBodyBytes) {
        t.failure = BodyTooLarge(t.maxBodyBytes);
        return 0;
    }
    t.body.append(data, n);
    return n;
}

std::string Describe(CURLcode code, const char* detail, size_t maxBodyBytes) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "no whole answer before the deadline";
        case CURLE_FILESIZE_EXCEEDED:
            return BodyTooLarge(maxBodyBytes);
        case CURLE_PARTIAL_FILE:
            return "the answer was cut off";
        case CURLE_PEER_FAILED_VERIFICATION:
            return std::string("the server's certificate is not trusted: ") + detail;
        case CURLE_SSL_CACERT_BADFILE:
            return std::string("cannot load the certificate authorities: ") + detail;
        default:
            break;
    }
    // The error buffer stays empty when libcurl has no detail to give; its general text for the
    // code is used then.
    std::string text = *detail ? detail : curl_easy_strerror(code);
    // libcurl's own bound on a single header line.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.find("header") != std::string::npos)
        return "the answer's header is larger than allowed: " + text;
    return text;
}

}  // namespace

// Parameters after ";" are dropped and case is ignored, so "Application/Problem+JSON;
// charset=utf-8" passes as "application/problem+json". "application/" and "+json" take 17
// characters together, so a longer text must have a name between them.
bool IsJsonContentType(std::string_view contentType) {
    std::string media(contentType.substr(0, contentType.find(';')));
    media.erase(std::remove_if(media.begin(), media.end(), [](unsigned char c) { return std::isspace(c); }),
                media.end());
    std::transform(media.begin(), media.end(), media.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return media == "application/json" ||
           (media.starts_with("application/") && media.size() > 17 && media.ends_with("+json"));
}

HttpResponse BoundedGet(const HttpAddress& address, size_t maxBodyBytes,
                        std::chrono::steady_clock::time_point deadline,
                        const std::string& extraAuthorityFile) {
    HttpResponse out;
    // Rounded down to whole milliseconds, so less than one counts as expired. The early return
    // also matters because libcurl takes a timeout of 0 as no limit at all.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        out.error = "no whole answer before the deadline";
        return out;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        out.error = "cannot start an HTTP transfer";
        return out;
    }
    Transfer t;
    t.curl = curl.get();
    t.maxBodyBytes = maxBodyBytes;
    char detail[CURL_ERROR_SIZE] = {};
    const std::string url = (address.secure ? "https://" : "http://") + address.HostHeader() + address.target;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as the answer itself and is reported as an error below.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Bounds the whole transfer, connecting included.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(left.count()));
    // Turns away an answer whose declared length is too large; OnBody catches one that declares no
    // length.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    // This sets the lowest version accepted; newer ones may still be negotiated.
    curl_easy_setopt(c, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host being contacted.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extraAuthorityFile.empty()) {
        // The extra file as the bundle, the system's authorities still found by their folder.
        curl_easy_setopt(c, CURLOPT_CAINFO, extraAuthorityFile.c_str());
        curl_easy_setopt(c, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    curl_easy_setopt(c, CURLOPT_USERAGENT, "greenplot");
    // libcurl does not copy this list, so it has to live until the transfer is over.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Accept: application/json"), curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);

    const CURLcode code = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Stays 0 when no status line was received, and is filled in for failed requests too.
    out.status = static_cast<int>(status);
    // Comes first because a stopped callback shows up in libcurl's code only as a general write
    // error.
    if (!t.failure.empty()) {
        out.error = t.failure;
        return out;
    }
    if (status >= 300 && status < 400) {
        out.error = "HTTP status " + std::to_string(status) + " (redirects are not followed)";
        return out;
    }
    // Tested before libcurl's code: for a 404 with a body, OnBody stops the transfer without a
    // reason, and the status explains more than the resulting write error. A status of 0 falls
    // through to the code.
    if (status != 0 && (status < 200 || status >= 300)) {
        out.error = "HTTP status " + std::to_string(status);
        return out;
    }
    if (code == CURLE_OUT_OF_MEMORY && !t.typeChecked) {
        // What libcurl reports for a header line beyond its own bound (100 KiB).
        out.error = "the answer's header is larger than allowed";
        return out;
    }
    if (code != CURLE_OK) {
        out.error = Describe(code, detail, maxBodyBytes);
        return out;
    }
    if (!t.typeChecked) {
        // An empty body never reached the body callback: check its type here.
        const char* type = nullptr;
        curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
        // A missing type counts as empty and is refused, so a 204 without a content type is an
        // error as well.
        if (!IsJsonContentType(type ? type : "")) {
            out.error = std::string("the answer is not JSON (content type '") + (type ? type : "") + "')";
            return out;
        }
    }
    out.ok = true;
    out.body = std::move(t.body);
    return out;
}

}  // namespace services
