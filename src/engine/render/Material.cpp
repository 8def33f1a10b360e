/*
 * Stores a material's named properties in two maps, one for colours and one for floats; the
 * setters raise `version`, while lookups change nothing.
 */
#include "engine/render/Material.h"

namespace eng {

void Material::SetColor(std::string_view property, Vec4 value) {
    auto it = colors_.find(property);
    if (it == colors_.end()) {
        // The maps compare string views directly, so a string is built only when a property is
        // first set.
        colors_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
    // Raised even when the value is the same as before.
    ++version;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end()) {
        floats_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
    ++version;
}

Vec4 Material::GetColor(std::string_view property, Vec4 fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    // The maps are separate, so one name can hold both a colour and a float.
    return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end();
}

}  // namespace eng
