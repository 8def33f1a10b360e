/*
 * Ties each economy component type to the name that authored content uses for it. The component
 * headers are included in full because Register is a template instantiated with each type.
 */
#include "game/economy/EconomyComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/ColorCodec.h"
#include "game/core/EntryRefCodec.h"
#include "game/economy/DailyReward.h"
#include "game/economy/DailyRewardView.h"
#include "game/economy/FarmProduct.h"
#include "game/economy/GadgetProduct.h"
#include "game/economy/GadgetSeller.h"
#include "game/economy/HarvestPricing.h"
#include "game/economy/MoneyRewardView.h"
#include "game/economy/SeedSeller.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopGadget.h"
#include "game/economy/ValueSystem.h"
#include "game/economy/VegetableSeller.h"
#include "game/economy/VegetableSellerInterface.h"

namespace game {

// The string is the key the registry files the type under, separate from the C++ class name. If a
// class is renamed, its string has to stay as it is for content authored under that name to keep
// resolving. A new component of this folder needs its header above and a line here.
void RegisterEconomyComponents(eng::ComponentRegistry& registry) {
    registry.Register<ValueSystem>("ValueSystem");
    registry.Register<MoneyRewardView>("MoneyRewardView");
    registry.Register<Shop>("Shop");
    registry.Register<ShopGadget>("ShopGadget");
    registry.Register<FarmProduct>("FarmProduct");
    registry.Register<GadgetProduct>("GadgetProduct");
    registry.Register<SeedSeller>("SeedSeller");
    registry.Register<GadgetSeller>("GadgetSeller");
    registry.Register<HarvestPricing>("HarvestPricing");
    registry.Register<VegetableSeller>("VegetableSeller");
    registry.Register<VegetableSellerInterface>("VegetableSellerInterface");
    registry.Register<DailyReward>("DailyReward");
    registry.Register<DailyRewardView>("DailyRewardView");
}

}  // namespace game
