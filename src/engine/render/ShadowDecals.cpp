/*
 * Paints round shadows into square pictures, one per grid cell of the ground, and lists a decal
 * for each cell in use. Build sorts the blobs into the cells they touch, drops cells left without
 * any, and calls Paint only where a cell's signature differs from the one it was painted with.
 * Cells and their pixels therefore live on between calls, and the decals point into them, so a
 * list is good only until the next Build.
 */
#include "engine/render/ShadowDecals.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/DrawList.h"

namespace eng {

namespace {

uint64_t Mix(uint64_t x) {  // splitmix64's finaliser: nearby inputs land far apart
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Height is left out because the picture does not depend on it: a blob that only rises or sinks
// causes no repaint.
uint64_t HashOf(const ShadowBlob& b) {
    uint32_t bits[3];
    std::memcpy(&bits[0], &b.position.x, 4);
    std::memcpy(&bits[1], &b.position.z, 4);
    std::memcpy(&bits[2], &b.radius, 4);
    return Mix((static_cast<uint64_t>(bits[0]) << 32 | bits[1]) ^ Mix(bits[2]));
}

// Rounds down, not towards zero: a quarter of a cell below zero belongs to cell -1, not 0.
int CellOf(float v) {
    return static_cast<int>(std::floor(v / ShadowDecals::kCellSize));
}

// Going through uint32_t stops a negative z from spreading its sign over x: x 1 and z -1 give
// 0x00000001FFFFFFFF.
int64_t KeyOf(int x, int z) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 |
                                static_cast<uint32_t>(z));
}

}  // namespace

void ShadowDecals::Build(const std::vector<ShadowBlob>& blobs) {
    // Reset before the early return, so an unchanged frame counts no painted cells.
    painted_ = 0;
    // A field standing still hands over the same shadows in the same order frame after frame.
    if (blobs.size() == last_.size() &&
        std::equal(blobs.begin(), blobs.end(), last_.begin(), [](const ShadowBlob& a, const ShadowBlob& b) {
            return a.position == b.position && a.radius == b.radius;
        })) {
        return;
    }
    last_ = blobs;
    decals_.clear();
    // Only the use marks and blob lists are cleared; pixels and signature stay for the comparison
    // below.
    for (auto& [key, cell] : cells_) {
        cell.used = false;
        cell.blobs.clear();
    }
    // A cell's signature sums its blobs' hashes, so it does not depend on their order.
    std::unordered_map<int64_t, uint64_t> signatures;
    for (uint32_t i = 0; i < blobs.size(); ++i) {
        const ShadowBlob& b = blobs[i];
        if (!(b.radius > 0.f)) continue;
        const uint64_t hash = HashOf(b);
        // A blob is entered in every cell its bounding square touches, so each cell can paint its
        // own part.
        for (int x = CellOf(b.position.x - b.radius); x <= CellOf(b.position.x + b.radius); ++x) {
            for (int z = CellOf(b.position.z - b.radius); z <= CellOf(b.position.z + b.radius); ++z) {
                const int64_t key = KeyOf(x, z);
                Cell& cell = cells_[key];
                const Vec2 low{b.position.x - b.radius, b.position.z - b.radius};
                const Vec2 high{b.position.x + b.radius, b.position.z + b.radius};
                if (!cell.used) {
                    cell.used = true;
                    cell.min = low;
                    cell.max = high;
                } else {
                    cell.min = glm::min(cell.min, low);
                    cell.max = glm::max(cell.max, high);
                }
                cell.blobs.push_back(i);
                signatures[key] += hash;
            }
        }
    }
    for (auto it = cells_.begin(); it != cells_.end();) {
        Cell& cell = it->second;
        if (!cell.used) {
            it = cells_.erase(it);
            continue;
        }
        const int64_t key = it->first;
        // The count is mixed in along with the sum. Blobs in another order give the same signature
        // and keep the picture.
        const uint64_t signature = Mix(signatures[key] ^ cell.blobs.size());
        if (cell.pixels.empty() || cell.signature != signature) {
            Paint(cell, key, blobs);
            cell.signature = signature;
            // Drawn from one counter for all cells, so a cell erased and later made again does not
            // repeat an old version.
            cell.version = nextVersion_++;
            ++painted_;
        }
        const Vec2 origin{static_cast<float>(static_cast<int32_t>(static_cast<uint64_t>(key) >> 32)),
                          static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(key)))};
        const Vec2 cellMin = origin * kCellSize;
        // The blobs' bounds may reach past the cell, so they are cut to it. A blob from -0.25 to
        // 0.25 cells along x covers 0.75 to 1 of the picture in cell -1 and 0 to 0.25 in cell 0.
        const Vec2 low = glm::max(cell.min, cellMin), high = glm::min(cell.max, cellMin + kCellSize);
        decals_.push_back({key, cell.version, low, high, (low - cellMin) / kCellSize,
                           (high - cellMin) / kCellSize, &cell.pixels});
        ++it;
    }
}

void ShadowDecals::Paint(Cell& cell, int64_t key, const std::vector<ShadowBlob>& blobs) const {
    constexpr float texel = kCellSize / kPixels;
    const float originX =
        static_cast<float>(static_cast<int32_t>(static_cast<uint64_t>(key) >> 32)) * kCellSize;
    const float originZ = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(key))) * kCellSize;
    // Light left at each pixel, 1 being unshaded. Blobs multiply into it, so overlaps deepen
    // smoothly: two factors of 0.5 leave 0.25.
    std::vector<float> light(static_cast<size_t>(kPixels * kPixels), 1.f);
    for (const uint32_t i : cell.blobs) {
        const ShadowBlob& b = blobs[i];
        // In pixels, less half a pixel so that whole numbers fall on pixel centres: 3.5 pixels
        // from the cell's edge becomes 3.
        const float cx = (b.position.x - originX) / texel - 0.5f,
                    cz = (b.position.z - originZ) / texel - 0.5f;
        const float r = b.radius / texel;
        const int x0 = std::max(0, static_cast<int>(std::floor(cx - r))),
                  x1 = std::min(kPixels - 1, static_cast<int>(std::ceil(cx + r)));
        const int z0 = std::max(0, static_cast<int>(std::floor(cz - r))),
                  z1 = std::min(kPixels - 1, static_cast<int>(std::ceil(cz + r)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // Distance as a share of the radius: the full darkness at 0, half of it at 0.5,
                // nothing from 1 outward.
                const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(z) - cz) / r;
                if (d >= 1.f) continue;
                light[static_cast<size_t>(z * kPixels + x)] *= 1.f - kDarkness * (1.f - d);
            }
        }
    }
    cell.pixels.resize(light.size());
    for (size_t p = 0; p < light.size(); ++p) {
        // Stores the shadow's strength rather than the light: untouched pixels become 0, and a
        // light of 0.25 becomes 191.
        cell.pixels[p] = static_cast<uint8_t>(std::lround((1.f - light[p]) * 255.f));
    }
}

}  // namespace eng
