/*
 * Keeps one process-wide table of layer names, shared by lookups, edits and resets, and builds
 * masks by OR-ing in one bit per accepted layer.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Built on first use, so it is ready even for a caller that runs during static initialisation;
// entries after the first start empty.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names{"Default"};
    return names;
}
}  // namespace

LayerMask LayerMask::FromLayers(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers) {
        if (layer < 0 || layer >= kLayerCount) {
            Log::Warning("layer {} is outside 0-{}; left out of the mask", layer, kLayerCount - 1);
            continue;
        }
        // The list {0, 3, 40} gives 1 | 8 = 9, and a repeated layer changes nothing.
        mask = mask | Layer(layer);
    }
    return mask;
}

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("unknown layer name '{}'; left out of the mask", name);
            continue;
        }
        mask = mask | Layer(layer);
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        // If two layers share a name, the lowest number wins.
        if (names[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("cannot name layer {}: layers are 0-{}", layer, kLayerCount - 1);
        return false;
    }
    Names()[layer] = std::move(name);
    return true;
}

void LayerMask::ResetLayerNames() {
    auto& names = Names();
    for (auto& n : names) n.clear();
    names[0] = "Default";
}

}  // namespace eng
