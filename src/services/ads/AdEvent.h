#pragma once
// An SDK event: handlers are called in the order they were added, on the thread that raises it
// (the main thread, for every provider here).
#include <functional>
#include <utility>
#include <vector>

namespace services {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Add(Handler h) { handlers_.push_back(std::move(h)); }
    void Clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }
    void Raise(Args... args) const {
        // A copy, so a handler that adds another does not disturb this round.
        const auto handlers = handlers_;
        for (const auto& h : handlers) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace services
