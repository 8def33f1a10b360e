#pragma once
// The field's side of the weather on one scene: the blood-night bonus goes to the harvest pricing,
// the rain's fast growth to every plant and fruit of the scene.
#include "game/core/FieldWeather.h"

namespace eng {
class Scene;
}

namespace game {

class FarmFieldWeather final : public FieldWeather {
public:
    explicit FarmFieldWeather(eng::Scene& scene) : scene_(scene) {}

    void SetStockMultiply(int32_t multiply) override;
    int32_t StockMultiply() const override;
    void AddFastGrowthToAll(float seconds) override;

private:
    eng::Scene& scene_;
};

}  // namespace game
