#pragma once
// The blob shadows of a crowd painted into a few ground pictures instead of one soft disc each: the
// ground is cut into square cells, and each cell holding shadows is one textured quad over them.
// A cell's picture is painted again only when the shadows over it changed, so a still field costs a
// handful of quads a frame. Painted as the discs blend (darkness 1 - (1 - a1)(1 - a2) ...), so a
// field looks as it did with one disc per plant.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShadowBlob.h"

namespace eng {

struct ShadowDecal {
    int64_t key = 0;              // the cell's place on the ground
    uint64_t version = 0;         // changes whenever `pixels` are painted again
    Vec2 min{0.f}, max{0.f};      // the quad on the ground (x, z), around the shadows in the cell
    Vec2 uvMin{0.f}, uvMax{0.f};  // the same rectangle in the cell's picture
    const std::vector<uint8_t>* pixels = nullptr;  // kPixels x kPixels darkness, 255 the darkest
};

class ShadowDecals {
public:
    static constexpr float kCellSize = 8.f;  // metres
    static constexpr int kPixels = 256;      // a side of a cell's picture
    // How dark the middle of one blob is (the rim fades out to nothing), as the single discs.
    static constexpr float kDarkness = 0.42f;

    // This frame's decals for `blobs` (positions on the ground, in any order).
    void Build(const std::vector<ShadowBlob>& blobs);
    const std::vector<ShadowDecal>& decals() const { return decals_; }
    // Cells painted again in the last Build (for the stats and the tests).
    int painted() const { return painted_; }

private:
    struct Cell {
        uint64_t signature = 0;
        uint64_t version = 0;
        bool used = false;
        std::vector<uint8_t> pixels;
        std::vector<uint32_t> blobs;  // this frame's blobs reaching the cell
        Vec2 min{0.f}, max{0.f};      // their bounds
    };
    void Paint(Cell& cell, int64_t key, const std::vector<ShadowBlob>& blobs) const;

    std::unordered_map<int64_t, Cell> cells_;
    std::vector<ShadowDecal> decals_;
    std::vector<ShadowBlob> last_;  // what the decals were built from
    uint64_t nextVersion_ = 1;
    int painted_ = 0;
};

}  // namespace eng
