// The farm grows the whole field in one pass over its growth table: plants that leave the field in
// the middle of that pass or between frames, and plants switched off for a while, must leave every
// other plant growing, showing its stages and completing exactly as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmFixture.h"
#include "game/farming/FarmGrowth.h"
#include "game/farming/VegetableBase.h"
#include "game/farming/VegetableView.h"

namespace test {
namespace {

using game::VegetableBase;

// Removes its target the moment it is switched on. On a plant's stage object it fires while the farm
// shows that plant's new stage, i.e. in the middle of the growth pass.
class DestroyOnEnable : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    void OnEnable() override {
        if (eng::GameObject* o = target.get()) scene().DestroyImmediate(o);
    }
};

class FarmGrowthTest : public FarmFixture {};

std::vector<bool> Cumulative(int shownUpTo, size_t stages) {
    std::vector<bool> shown(stages);
    for (size_t i = 0; i < stages; ++i) shown[i] = int(i) <= shownUpTo;
    return shown;
}

TEST_F(FarmGrowthTest, PlantsLeavingMidPassOrBetweenFramesLeaveTheOthersGrowing) {
    Start();
    constexpr int kCount = 16;
    std::vector<VegetableBase*> plants;
    for (int i = 0; i < kCount; ++i) {
        plants.push_back(Plant(Record(kCarrot, 0.f, 20.f + float(i)), {float(i), 0.f, 0.f}));
        ASSERT_NE(plants.back(), nullptr);
    }
    Frames(1, 0.0);
    // Plant 3 reaches its second stage at 7.7 s and then removes plant 9, which comes after it in
    // the pass; plant 12 reaches it at 10.7 s and removes plant 2, which came before it.
    auto trap = [&](int at, int victim) {
        auto* c = plants[at]->_vegetableView->growthStages[1]->AddComponent<DestroyOnEnable>();
        c->target = &plants[victim]->gameObject();
    };
    trap(3, 9);
    trap(12, 2);
    std::set<int> gone{9, 2};

    double played = 0.0;
    auto play = [&](double seconds) {
        Seconds(seconds);
        played += seconds;
        for (int i = 0; i < kCount; ++i) {
            if (gone.count(i)) continue;
            SCOPED_TRACE(i);
            VegetableBase* p = plants[i];
            const float expected = std::min(1.f, float(played / (20.0 + i)));
            ASSERT_NEAR(p->vegetableData->progress, expected, 1e-3f);
            const int stage = VegetableBase::StageIndexOf(p->vegetableData->progress, 4);
            EXPECT_EQ(p->currentStageIndex, stage);
            EXPECT_EQ(ShownStages(*p), Cumulative(stage, 4));
            EXPECT_EQ(p->isGrown, expected >= 1.f);
            EXPECT_EQ(p->canInteraction, expected >= 1.f);
        }
    };
    play(8.0);
    EXPECT_EQ(Plants().size(), size_t(kCount - 1));
    play(3.0);
    EXPECT_EQ(Plants().size(), size_t(kCount - 2));

    // Three more go between frames, as a harvest removes them.
    for (int i : {5, 6, 7}) {
        scene->Destroy(&plants[i]->gameObject());
        gone.insert(i);
    }
    play(4.0);
    EXPECT_EQ(Plants().size(), size_t(kCount - 5));
    play(26.0);  // every one left has grown; grown carrots need nothing more per frame
    EXPECT_EQ(farm->growth().size(), 0u);
}

TEST_F(FarmGrowthTest, ASwitchedOffPlantStopsAndGoesOnWhereItStopped) {
    Start();
    VegetableBase* object = Plant(Record(kCarrot, 0.f, 60.f));
    VegetableBase* component = Plant(Record(kCarrot, 0.f, 60.f), {1.f, 0.f, 0.f});
    VegetableBase* control = Plant(Record(kCarrot, 0.f, 60.f), {2.f, 0.f, 0.f});
    Frames(1, 0.0);
    Seconds(6.0);
    const float before = control->vegetableData->progress;
    ASSERT_NEAR(before, 0.1f, 1e-4f);

    object->gameObject().SetActive(false);
    component->SetEnabled(false);
    Seconds(6.0);
    EXPECT_EQ(object->vegetableData->progress, before);
    EXPECT_EQ(component->vegetableData->progress, before);
    EXPECT_NEAR(control->vegetableData->progress, 0.2f, 1e-4f);

    object->gameObject().SetActive(true);
    component->SetEnabled(true);
    Seconds(15.0);
    for (VegetableBase* p : {object, component}) {
        EXPECT_NEAR(p->vegetableData->progress, 0.35f, 1e-4f);
        EXPECT_EQ(p->currentStageIndex, 1);
        EXPECT_EQ(ShownStages(*p), Cumulative(1, 4));
    }
}

}  // namespace
}  // namespace test
