#pragma once
// The remote configuration service: in-app defaults, a fetch of the remote values, their
// activation, and typed reads that fall back to the defaults.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "services/remoteconfig/AsyncResult.h"

namespace services {

using RemoteValue = std::variant<bool, double, std::string>;

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    // Replaces the defaults; the result is for callers that want to wait, most do not.
    virtual std::shared_ptr<AsyncResult<bool>> SetDefaults(std::map<std::string, RemoteValue> defaults) = 0;
    // Fetches the remote values unless the last fetch is younger than `cacheExpirySeconds` (0: always).
    // The fetched values take effect only on Activate.
    virtual std::shared_ptr<AsyncResult<bool>> Fetch(double cacheExpirySeconds) = 0;
    // Makes the last fetched values the active ones; the value tells whether anything changed.
    virtual std::shared_ptr<AsyncResult<bool>> Activate() = 0;
    // The active value of `key` when it is a boolean, else the default's when that is one, else false.
    virtual bool GetBool(std::string_view key) const = 0;
};

}  // namespace services
