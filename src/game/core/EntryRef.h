#pragma once
// A reference from one catalogue entry to another (a seed's plant, a plant's seed and fruit). Content
// names the other entry by its id; once the whole catalogue is built the pointer is filled in
// (EntryRefCodec.h). It reads like a pointer: empty when the entry names none or the id could not be
// resolved.
#include <cstdint>

#include "engine/serial/CodecDecl.h"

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

// Authored as the entry's id; the codec is in EntryRefCodec.h.
namespace eng::serial {
template <class T>
inline constexpr bool kCodecInOwnHeader<game::EntryRef<T>> = true;
}  // namespace eng::serial
