#pragma once
// One of the field's garden plots. Seeds go only on an unlocked plot. A locked plot shows its price
// on the ground and a buy trigger; buying it spends the coins, unlocks it in the save document and
// writes the document. The unlocked state lives in farmData.gardens[gardenId].
#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/farming/BodyPart.h"
#include "game/farming/MaterialRef.h"

namespace game {

class Garden : public eng::Component {
public:
    // Index in the saved gardens array, 0 ... 7.
    int32_t gardenId = 0;
    // Copy of the saved flag, refreshed by CheckInformation.
    bool isUnlocked = false;
    int32_t price = 0;
    // The price label shown on a locked plot.
    eng::Ref<eng::Label> _information;
    // The plot's ground and its two looks.
    eng::Ref<BodyPart> _meshRenderer;
    MaterialRef _unlockDirt;
    MaterialRef _lockDirt;
    // Carries the plot's BuyGarden; shown only while the plot is locked.
    eng::Ref<eng::GameObject> _buyTrigger;

    // Refreshes the plot from the save document.
    void CheckInformation();
    // Buys the plot: spends `price` coins, unlocks and saves. Nothing happens without the coins.
    void Action();

    // Whether gardenId names a slot of the saved array.
    bool hasValidId() const;

    void OnStart() override;

    BOOST_DESCRIBE_CLASS(Garden, (eng::Component),
                         (gardenId, price, _information, _meshRenderer, _unlockDirt, _lockDirt, _buyTrigger),
                         (), ())
};

}  // namespace game
