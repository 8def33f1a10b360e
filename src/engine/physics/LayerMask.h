#pragma once
// A set of the 32 object layers, as a bit mask (bit n = layer n), and the table of layer names
// that the game's content fills in. An object whose layer lies outside 0-31 is in no mask.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

struct LayerMask {
    static constexpr int kLayerCount = 32;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    // Implicit, so an authored integer mask reads as a mask.
    constexpr LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask None() { return LayerMask(0u); }
    static constexpr LayerMask All() { return LayerMask(~0u); }
    static constexpr LayerMask Layer(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask(0u);
    }
    // Layers outside 0-31 are left out with a warning.
    static LayerMask FromLayers(std::initializer_list<int> layers);
    // Named layers; an unknown name is left out with a warning.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (value & Layer(layer).value) != 0; }

    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;

    // The layer with this name, or -1. Layer 0 is "Default" until renamed.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a layer (an empty name clears it). Out-of-range layers are refused with a warning.
    static bool SetLayerName(int layer, std::string name);
    // Back to the start-up table: only layer 0, "Default".
    static void ResetLayerNames();
};

}  // namespace eng
