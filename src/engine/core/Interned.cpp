#include "engine/core/Interned.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_set>

namespace eng {

namespace {
struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Table {
    std::mutex mutex;
    std::unordered_set<std::string, Hash, std::equal_to<>> names;  // nodes: addresses stay put
};
}  // namespace

const std::string& Interned(std::string_view text) {
    static Table* const table = new Table;  // never destroyed: names may be read until the very end
    std::lock_guard lock(table->mutex);
    auto it = table->names.find(text);
    if (it == table->names.end()) it = table->names.emplace(text).first;
    return *it;
}

}  // namespace eng
