#pragma once
// The outcome of an outside service's asynchronous step. The caller polls it on the main thread
// (once a frame); polling is what moves the step on, so every continuation runs on that thread.
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace services {

enum class AsyncStatus { Running, Succeeded, Failed, Cancelled };

template <class T>
class AsyncResult {
public:
    using Poller = std::function<void(AsyncResult&)>;

    static std::shared_ptr<AsyncResult> Succeeded(T value) {
        auto r = std::make_shared<AsyncResult>();
        r->Succeed(std::move(value));
        return r;
    }
    static std::shared_ptr<AsyncResult> Failed(std::string error) {
        auto r = std::make_shared<AsyncResult>();
        r->Fail(std::move(error));
        return r;
    }
    // Running until `poll` finishes it (with Succeed, Fail or Cancel).
    static std::shared_ptr<AsyncResult> Pending(Poller poll) {
        auto r = std::make_shared<AsyncResult>();
        r->poll_ = std::move(poll);
        return r;
    }

    AsyncStatus Poll() {
        if (status_ == AsyncStatus::Running && poll_) poll_(*this);
        if (status_ != AsyncStatus::Running) poll_ = nullptr;
        return status_;
    }
    bool done() { return Poll() != AsyncStatus::Running; }
    AsyncStatus status() const { return status_; }
    // Valid once succeeded.
    const T& value() const { return value_; }
    // Why it failed or was cancelled.
    const std::string& error() const { return error_; }

    void Succeed(T value) {
        value_ = std::move(value);
        status_ = AsyncStatus::Succeeded;
    }
    void Fail(std::string error) {
        error_ = std::move(error);
        status_ = AsyncStatus::Failed;
    }
    void Cancel(std::string why) {
        error_ = std::move(why);
        status_ = AsyncStatus::Cancelled;
    }

private:
    AsyncStatus status_ = AsyncStatus::Running;
    T value_{};
    std::string error_;
    Poller poll_;
};

}  // namespace services
