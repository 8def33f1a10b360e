#pragma once
// A list of listeners that an interface control calls (a button's onClick, a slider's onValueChanged).
// Listeners may add or remove listeners, or clear the list, while it is being invoked: the ones
// removed during a call are not called afterwards, the ones added wait for the next call.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        const ListenerId id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
        return id;
    }
    bool Remove(ListenerId id) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->id == id) {
                entries_[i]->live = false;
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    size_t count() const { return entries_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;  // listeners may change the list
        for (const auto& e : snapshot) {
            if (e->live) e->fn(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace eng
