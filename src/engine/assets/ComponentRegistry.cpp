/*
 * Keeps component types by name, plus an index from C++ type to name, so a lookup by type takes
 * two steps through the name.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

bool ComponentRegistry::Type::HasField(std::string_view field) const {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

void ComponentRegistry::Add(Type type) {
    if (types_.count(type.name)) {
        Log::Error("component type '{}' is registered twice; the first stays", type.name);
        return;
    }
    names_.emplace(type.type, type.name);  // a class registered under two names is reported by its first
    // The key is copied out first because the same call moves `type`, and argument evaluation
    // order is unspecified.
    std::string name = type.name;
    types_.emplace(std::move(name), std::move(type));
}

// Map nodes don't move, so the pointer survives later registrations; ObjectBuilder holds on to it.
const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::type_index type) const {
    auto it = names_.find(type);
    return it == names_.end() ? nullptr : Find(it->second);
}

}  // namespace eng
