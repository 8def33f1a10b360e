/*
 * Runs a chain of routines from OnCreate: the dependency check leads to the defaults, the fetch,
 * the activation and finally the event. Service steps hand back shared results that are polled
 * once a frame, so the main thread does not block. The component is attached to the session while
 * it exists, which is how other components find it to subscribe.
 */
#include "game/monetisation/RemoteConfigManager.h"

#include "engine/core/Log.h"
#include "game/core/Session.h"
#include "services/remoteconfig/AppServices.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

// Waits a frame at a time until the service's step has ended.
template <class T>
eng::Routine Await(std::shared_ptr<services::AsyncResult<T>> step) {
    // Yields before the first test, so even a step that has already ended resumes its caller on a
    // later frame. The shared_ptr is taken by value to keep the result alive while the routine is
    // suspended.
    do {
        co_await eng::NextFrame{};
    } while (!step->done());
}

}  // namespace

void RemoteConfigManager::OnCreate() {
    Session::Of(*this).Attach(*this);
    StartRoutine(CheckDependencies());
}

void RemoteConfigManager::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

eng::Routine RemoteConfigManager::CheckDependencies() {
    services::AppServices* appServices = Session::Of(*this).services.appServices;
    if (!appServices) {
        // Not a failure of the chain: this host has no such services at all.
        eng::Log::Warning("remote config: the host gives no app services; the remote configuration is off");
        co_return;
    }
    auto check = appServices->CheckAndFixDependencies();
    co_await Await(check);
    switch (check->status()) {
        case services::AsyncStatus::Cancelled:
            eng::Log::Error("remote config: the app services check was cancelled");
            co_return;
        case services::AsyncStatus::Failed:
            eng::Log::Error("remote config: the app services check failed: {}", check->error());
            co_return;
        // Running cannot be left after the wait; it is listed so that the switch names each
        // status.
        case services::AsyncStatus::Running:
        case services::AsyncStatus::Succeeded:
            break;
    }
    // Success only means that the check ran to its end; its value tells whether the services can
    // be used.
    if (check->value() != services::DependencyStatus::Available) {
        eng::Log::Error("remote config: the app services are not available: {}",
                        services::ToString(check->value()));
        co_return;
    }
    eng::Log::Info("remote config: the app services are ready");
    InitRemoteConfig();
}

void RemoteConfigManager::InitRemoteConfig() {
    services::RemoteConfig* remoteConfig = Session::Of(*this).services.remoteConfig;
    if (!remoteConfig) {
        eng::Log::Error(kFetchFailedLine);
        return;
    }
    // Set before the fetch, so a configuration that does not mention the key reads as true, which
    // keeps the ad buttons hidden.
    remoteConfig->SetDefaults({{kNoAdsKey, true}});  // not awaited
    FetchRemoteConfig();
}

void RemoteConfigManager::FetchRemoteConfig() {
    StartRoutine(Fetch());
}

eng::Routine RemoteConfigManager::Fetch() {
    services::RemoteConfig* remoteConfig = Session::Of(*this).services.remoteConfig;
    // Tested again because FetchRemoteConfig is public and can be called without InitRemoteConfig.
    if (!remoteConfig) co_return;
    auto fetch = remoteConfig->Fetch(0.0);
    co_await Await(fetch);
    if (fetch->status() != services::AsyncStatus::Succeeded) {
        eng::Log::Error("{}: {}", kFetchFailedLine, fetch->error());
        co_return;
    }
    auto activate = remoteConfig->Activate();
    co_await Await(activate);
    if (activate->status() != services::AsyncStatus::Succeeded) {
        eng::Log::Error(kFetchFailedLine);
        co_return;
    }
    // Stored before the event, so a subscriber that calls noAds() gets the new value.
    noAds_ = remoteConfig->GetBool(kNoAdsKey);
    if (RemoteConfigFetched.count() > 0) RemoteConfigFetched.Invoke();
}

}  // namespace game
