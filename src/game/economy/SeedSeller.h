#pragma once
// The seed seller: using it speaks the greeting, which opens the seed shop page "Shop".
#include <boost/describe/class.hpp>

#include "engine/core/Object.h"
#include "game/interaction/Interaction.h"
#include "game/ui/AnimateText.h"

namespace game {

class SeedSeller : public Interaction {
public:
    eng::Ref<AnimateText> _animateText;

    void Action() override;
    // Walking away silences the seller and closes every page.
    void Exit() override;
    void DialogEnd() override;

    BOOST_DESCRIBE_CLASS(SeedSeller, (Interaction), (_animateText), (), ())
};

}  // namespace game
