#pragma once
// Brings the remote configuration up once per creation: the app services' check, the defaults, a
// fetch with a cache expiry of zero, the activation, then RemoteConfigFetched. A failed step is one
// error line and ends the chain; the subscribers are then not called and the game plays on. Every
// continuation runs on the main thread, on a later frame than the step it follows.
#include <optional>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"

namespace game {

// The app services and the remote configuration service are the session's; without them the
// chain does not start.
class RemoteConfigManager : public eng::Component {
public:
    static constexpr const char* kNoAdsKey = "no_ads";
    static constexpr const char* kFetchFailedLine =
        "remote config: the remote configuration could not be loaded";

    // Subscribers are called in subscription order.
    eng::UiEvent<> RemoteConfigFetched;

    void InitRemoteConfig();
    void FetchRemoteConfig();

    // The service's "no_ads" as read at the last RemoteConfigFetched; none before it.
    std::optional<bool> noAds() const { return noAds_; }

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(RemoteConfigManager, (eng::Component), (), (), ())

private:
    eng::Routine CheckDependencies();
    eng::Routine Fetch();

    std::optional<bool> noAds_;
};

}  // namespace game
