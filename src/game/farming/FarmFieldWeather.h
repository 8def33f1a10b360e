#pragma once
// The farm's side of the weather: the blood-night bonus goes to Farm::manager, the rain's fast growth
// to every plant and fruit of the current scene.
#include "game/core/FieldWeather.h"

namespace game {

class FarmFieldWeather final : public FieldWeather {
public:
    static FarmFieldWeather& Instance();

    void SetStockMultiply(int32_t multiply) override;
    int32_t StockMultiply() const override;
    void AddFastGrowthToAll(float seconds) override;
};

}  // namespace game
