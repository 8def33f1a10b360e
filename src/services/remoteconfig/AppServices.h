#pragma once
// The app services' dependency check, which must report available before the remote
// configuration is used.
#include <memory>
#include <string>

#include "services/remoteconfig/AsyncResult.h"

namespace services {

enum class DependencyStatus { Available, UnavailableNotConfigured, UnavailableUnreachable };

// "Available", "UnavailableNotConfigured", "UnavailableUnreachable".
std::string ToString(DependencyStatus status);

class AppServices {
public:
    virtual ~AppServices() = default;
    // Ends with a status; fails (with the reason) only when the check itself could not run.
    virtual std::shared_ptr<AsyncResult<DependencyStatus>> CheckAndFixDependencies() = 0;
};

}  // namespace services
