#pragma once
// A mesh or a material by name as content refers to it ("Materials/Gold"); the renderer looks it
// up in the scene's libraries, so assigning another name shows in the next frame. Authored as a
// plain string (MaterialRefCodec.h).
//
// Every assignment to any such name is counted, so the renderer can tell with one comparison that
// no name has changed since its last frame and skip reading them all.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Interned.h"
#include "engine/serial/CodecDecl.h"

namespace eng {
class AssetName;
}
namespace eng::serial {
template <>
struct Codec<eng::AssetName>;
// Authored as a plain string; the codec is in MaterialRefCodec.h.
template <>
inline constexpr bool kCodecInOwnHeader<eng::AssetName> = true;
}  // namespace eng::serial

namespace eng {

class AssetName {
public:
    AssetName() = default;
    AssetName(std::string_view name) : name_(&Interned(name)) {}    // NOLINT: a name is written as a string
    AssetName(const std::string& name) : name_(&Interned(name)) {}  // NOLINT
    AssetName(const char* name) : name_(&Interned(name)) {}         // NOLINT
    AssetName(const AssetName&) = default;
    AssetName(AssetName&&) noexcept = default;
    ~AssetName() = default;
    AssetName& operator=(const AssetName& other) {
        name_ = other.name_;
        Count();
        return *this;
    }
    AssetName& operator=(AssetName&& other) noexcept {
        name_ = other.name_;
        Count();
        return *this;
    }

    const std::string& name() const { return *name_; }
    // The shared copy of the name (Interned): the same pointer exactly when the same name.
    const std::string* interned() const { return name_; }
    bool empty() const { return name_->empty(); }
    bool operator==(const AssetName& other) const { return name_ == other.name_; }
    bool operator==(const std::string& other) const { return *name_ == other; }
    bool operator==(const char* other) const { return *name_ == other; }

    // How many assignments there have been to any name, ever.
    static uint64_t assignments() { return assignments_.load(std::memory_order_relaxed); }

private:
    // Content fills names into components it has just made, which are read whole before their
    // first frame anyway, so those writes are not counted (a template's instance would otherwise
    // make every renderer be read again).
    friend struct serial::Codec<AssetName>;
    static void Count() { assignments_.fetch_add(1, std::memory_order_relaxed); }

    const std::string* name_ = &Interned("");
    static inline std::atomic<uint64_t> assignments_{0};
};

using MaterialRef = AssetName;
using MeshRef = AssetName;

}  // namespace eng
