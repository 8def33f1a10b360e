#pragma once
// A plant kind, and also the kind of a fruit that grows on a fertile plant.
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "engine/core/Template.h"
#include "game/core/EntryRef.h"
#include "game/core/Item.h"

namespace game {

class Seed;

class Vegetable : public Item {
public:
    std::string vegetableView;             // template put on the field when planted
    std::string fetusPrefab;               // template of each fruit of a fertile plant
    EntryRef<Seed> seed;                   // handed back when dug up; none hands back nothing
    RareType rareType = RareType::Common;  // declared beside the inherited one; authored with the same key
    float minGrowthTime = 0.f;             // seconds
    float maxGrowthTime = 0.f;             // seconds, inclusive
    int32_t salePrice = 0;
    bool isFertile = false;
    EntryRef<Vegetable> fetus;
    float minimumDefaultWeight = 0.f;
    float maximumDefaultWeight = 0.f;
    float chanceBigVegetable = 0.f;  // percent
    float minimumBigWeight = 0.f;
    float maximumBigWeight = 0.f;

    eng::TemplatePtr vegetableViewTemplate;
    eng::TemplatePtr fetusPrefabTemplate;

    int ResolveTemplates(const TemplateLookup& find) override;
};
BOOST_DESCRIBE_STRUCT(Vegetable, (Item),
                      (vegetableView, fetusPrefab, seed, rareType, minGrowthTime, maxGrowthTime, salePrice,
                       isFertile, fetus, minimumDefaultWeight, maximumDefaultWeight, chanceBigVegetable,
                       minimumBigWeight, maximumBigWeight))

}  // namespace game
