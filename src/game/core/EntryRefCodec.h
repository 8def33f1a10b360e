/*
 * Translates between an EntryRef and its authored id. Only the id passes through here; the pointer
 * is left empty for the catalogue to resolve later.
 */
#pragma once
// A catalogue reference is authored as the entry's id, or null for none.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serial/CodecDecl.h"
#include "engine/serial/ReadResult.h"
#include "game/core/EntryRef.h"

namespace eng::serial {

template <class T>
struct Codec<game::EntryRef<T>> {
    static void Write(std::string& out, const game::EntryRef<T>& v) {
        out += v.named() ? std::to_string(v.id) : std::string("null");
    }
    static ReadResult Read(const nlohmann::json& v, game::EntryRef<T>& out) {
        // A pointer from an earlier resolution would not match the new id.
        out.entry = nullptr;
        if (v.is_null()) {
            out.id = game::EntryRef<T>::kNone;
            return {};
        }
        if (!v.is_number_integer()) return ReadResult{false, "expected a catalogue id (an integer) or null"};
        // Read as 64 bits so that 3000000000 reaches the range check instead of wrapping.
        const auto id = v.get<int64_t>();
        // An authored -1 is refused too; null is the way to name no entry.
        if (id < 0 || id > INT32_MAX) return ReadResult{false, "a catalogue id must be 0 or more"};
        out.id = static_cast<int32_t>(id);
        return {};
    }
};

}  // namespace eng::serial
