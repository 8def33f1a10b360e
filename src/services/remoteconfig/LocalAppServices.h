#pragma once
// The dependency check of the local remote configuration: available when its source is configured
// and answers (the file exists, or the address gives any HTTP answer).
#include "services/remoteconfig/AppServices.h"
#include "services/remoteconfig/RemoteSource.h"

namespace services {

class HttpClient;

class LocalAppServices : public AppServices {
public:
    // `http` may be null: an address is then unreachable.
    LocalAppServices(RemoteSource source, HttpClient* http) : source_(std::move(source)), http_(http) {}

    std::shared_ptr<AsyncResult<DependencyStatus>> CheckAndFixDependencies() override;

private:
    RemoteSource source_;
    HttpClient* http_;
};

}  // namespace services
