#include <vector>

#include "FarmFixture.h"
#include "game/core/FieldWeather.h"
#include "game/farming/FarmFieldWeather.h"
#include "game/world/Weather.h"

namespace test {
namespace {

using game::WeatherObject;
using game::WeatherType;

WeatherObject Entry(WeatherType type, float duration) {
    WeatherObject w;
    w.weatherType = type;
    w.weatherData.weatherDuration = duration;
    return w;
}

// The farm under a weather cycle: day 10 s, then the second entry for 30 s, with 2 s blends.
class FarmWeatherTest : public FarmFixture {
protected:
    void StartWith(WeatherType second) {
        Start();
        field = std::make_unique<game::FarmFieldWeather>(*scene);
        game::Session::Of(*scene).Attach<game::FieldWeather>(*field);
        scene->Load([&] {
            weather = scene->CreateObject("Weather")->AddComponent<game::Weather>();
            weather->weathers = {Entry(WeatherType::Day, 10.f), Entry(second, 30.f)};
            weather->currentWeather = weather->weathers.front();
            weather->weatherSwitchDuration = 2.f;
        });
        Frames(1, 0.0);
    }
    static game::HarvestedVegetablePtr Harvested(float weight) {
        auto h = std::make_shared<game::HarvestedVegetable>();
        h->itemId = kCarrot;
        h->isNull = false;
        h->weight = weight;
        return h;
    }

    // Quarter-second frames, which add up exactly.
    void Run(double seconds) { Seconds(seconds, 0.25); }

    game::Weather* weather = nullptr;
    std::unique_ptr<game::FarmFieldWeather> field;
};

TEST_F(FarmWeatherTest, RainBoostsThePlantsPresentWhenItStartsAndNoOthers) {
    StartWith(WeatherType::Rain);
    game::VegetableBase* growing = Plant(Record(kCarrot, 0.1f, 600.f), {0.f, 0.f, 0.f});
    game::VegetableBase* watered = Plant(Record(kCarrot, 0.1f, 600.f), {2.f, 0.f, 0.f});
    game::VegetableBase* grown = Plant(Record(kCarrot, 1.f, 600.f), {4.f, 0.f, 0.f});
    Frames(1, 0.0);
    watered->AddFastGrowth(20.f);  // a boost of its own, still running when the rain starts
    Run(11.75);
    EXPECT_FLOAT_EQ(0.f, growing->_fastGrowthTimeLeft);
    Run(0.25);  // the rain's blend completes
    ASSERT_EQ(WeatherType::Rain, weather->currentWeather.weatherType);
    EXPECT_FLOAT_EQ(30.f, growing->_fastGrowthTimeLeft);
    EXPECT_FLOAT_EQ(8.f, watered->_fastGrowthTimeLeft);  // not extended
    EXPECT_FLOAT_EQ(0.f, grown->_fastGrowthTimeLeft);
    game::VegetableBase* late = Plant(Record(kCarrot, 0.1f, 600.f), {6.f, 0.f, 0.f});
    Frames(1, 0.0);
    Run(5);
    EXPECT_FLOAT_EQ(0.f, late->_fastGrowthTimeLeft);  // planted during the rain
    EXPECT_FLOAT_EQ(25.f, growing->_fastGrowthTimeLeft);
    // Twice as fast while boosted: 12 s plain and 5 s boosted make 22 s of its 600.
    EXPECT_NEAR(0.1f + 22.f / 600.f, growing->vegetableData->progress, 1e-3f);
    EXPECT_NEAR(0.1f + 5.f / 600.f, late->vegetableData->progress, 1e-3f);
}

TEST_F(FarmWeatherTest, ABloodNightPricesTheHarvestUntilTheNextBlendCompletes) {
    StartWith(WeatherType::BloodNight);
    const auto carrot = Harvested(1.f);  // base 10 x (1 + 1) = 20 in ordinary weather
    struct Step {
        double after;
        int32_t price;
    };
    const Step steps[] = {
        {0, 20},      // day
        {11.75, 20},  // the blend to blood night is almost done
        {0.25, 60},   // blood night: the bonus of 2 is in force
        {30, 60},     // the blend back to day has begun
        {1.75, 60},   // and is almost done
        {0.25, 20},   // day again
    };
    double t = 0;
    for (const Step& s : steps) {
        Run(s.after);
        t += s.after;
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        EXPECT_EQ(s.price, pricing->GetPriceHarvest(*carrot));
    }
}

}  // namespace
}  // namespace test
