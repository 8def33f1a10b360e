#pragma once
// The gadget seller: using it speaks the greeting, which opens the gadget shop page "ShopGadget".
#include <boost/describe/class.hpp>

#include "engine/core/Object.h"
#include "game/interaction/Interaction.h"
#include "game/ui/AnimateText.h"

namespace game {

class GadgetSeller : public Interaction {
public:
    eng::Ref<AnimateText> _animateText;

    void Action() override;
    void Exit() override;
    void DialogEnd() override;

    BOOST_DESCRIBE_CLASS(GadgetSeller, (Interaction), (_animateText), (), ())
};

}  // namespace game
