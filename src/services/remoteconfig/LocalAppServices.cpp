/*
 * Turns the kind of the configured source into a dependency status. A missing source or a file is
 * judged at once and returned as a finished result. An address starts an HTTP request instead, and
 * the status follows when the caller's polling finds that request done.
 */
#include "services/remoteconfig/LocalAppServices.h"

#include <system_error>

#include "services/http/HttpClient.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace services {

std::string ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableNotConfigured:
            return "UnavailableNotConfigured";
        case DependencyStatus::UnavailableUnreachable:
            return "UnavailableUnreachable";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

std::shared_ptr<AsyncResult<DependencyStatus>> LocalAppServices::CheckAndFixDependencies() {
    using Result = AsyncResult<DependencyStatus>;
    switch (source_.kind) {
        case RemoteSource::Kind::None:
            return Result::Succeeded(DependencyStatus::UnavailableNotConfigured);
        case RemoteSource::Kind::File: {
            std::error_code ec;
            // With the error code a lookup that fails gives false instead of throwing; a folder is
            // no regular file, so it counts as unreachable too.
            const bool there = std::filesystem::is_regular_file(source_.location, ec);
            return Result::Succeeded(there ? DependencyStatus::Available
                                           : DependencyStatus::UnavailableUnreachable);
        }
        case RemoteSource::Kind::Url:
            break;
    }
    if (!http_) return Result::Succeeded(DependencyStatus::UnavailableUnreachable);
    auto request = http_->Get(source_.location, LocalRemoteConfig::kMaxDocumentBytes);
    // Captures the request and not `this`, so polling reads no member of this object.
    return Result::Pending([request](Result& r) {
        if (!request->done()) return;
        // Any answer, even an error status, means the service is there; the fetch judges the rest.
        r.Succeed(request->response().status > 0 ? DependencyStatus::Available
                                                 : DependencyStatus::UnavailableUnreachable);
    });
}

}  // namespace services
