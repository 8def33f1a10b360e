#pragma once
// A reference from one catalogue entry to another (a seed's plant, a plant's seed and fruit). Content
// names the other entry by its id; once the whole catalogue is built the pointer is filled in. It
// reads like a pointer: empty when the entry names none or the id could not be resolved.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serial/Json.h"

namespace game {

template <class T>
struct EntryRef {
    static constexpr int32_t kNone = -1;

    int32_t id = kNone;  // as authored; kNone for no entry
    T* entry = nullptr;  // the resolved entry, owned by the catalogue

    T* get() const { return entry; }
    operator T*() const { return entry; }
    T* operator->() const { return entry; }
    T& operator*() const { return *entry; }
    bool named() const { return id != kNone; }
};

}  // namespace game

namespace eng::serial {

// Authored as the entry's id, or null for none.
template <class T>
struct Codec<game::EntryRef<T>> {
    static void Write(std::string& out, const game::EntryRef<T>& v) {
        out += v.named() ? std::to_string(v.id) : std::string("null");
    }
    static ReadResult Read(const nlohmann::json& v, game::EntryRef<T>& out) {
        out.entry = nullptr;
        if (v.is_null()) {
            out.id = game::EntryRef<T>::kNone;
            return {};
        }
        if (!v.is_number_integer()) return ReadResult{false, "expected a catalogue id (an integer) or null"};
        const auto id = v.get<int64_t>();
        if (id < 0 || id > INT32_MAX) return ReadResult{false, "a catalogue id must be 0 or more"};
        out.id = static_cast<int32_t>(id);
        return {};
    }
};

}  // namespace eng::serial
