#pragma once
// What the weather does to the field: the sale bonus of a blood night and the rain's fast growth.
// The farm sits above the world, so the weather reaches it through this; start-up attaches the farm's
// side to the scene's session.
#include <cstdint>

namespace game {

class FieldWeather {
public:
    // The pricing's stockMultiply, added to the sale factor of ordinary harvest.
    virtual void SetStockMultiply(int32_t multiply) = 0;
    virtual int32_t StockMultiply() const = 0;
    // AddFastGrowth(seconds) on every planted vegetable and fruit present now.
    virtual void AddFastGrowthToAll(float seconds) = 0;

protected:
    ~FieldWeather() = default;
};

}  // namespace game
