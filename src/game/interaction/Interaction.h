#pragma once
// Base of everything the player uses by walking up to it: a grown plant or fruit, a plot's buy
// trigger, the sellers. The interaction chooser offers only objects with `canInteraction` set and
// calls Action when the player uses one, Exit when it stops being the current one because nothing
// usable is near; a seller's dialog calls DialogEnd once its opening line is shown.
// A plain Interaction may be placed too: with `turnOffAfterUse` it can be used once.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/LanguageDirectory.h"

namespace game {

class Interaction : public eng::Component {
public:
    bool canInteraction = true;
    bool turnOffAfterUse = false;
    // The prompt, read through UTF::ReadLanguageDirectory.
    LanguageDirectory title;
    // Where the prompt floats, relative to the object; (0, 0, 0) keeps the prompt's current offset.
    eng::Vec3 offset{0.f};

    // Overrides replace these without calling them, so `turnOffAfterUse` only affects plain objects.
    virtual void Action();
    virtual void Exit();
    virtual void DialogEnd();

    BOOST_DESCRIBE_CLASS(Interaction, (eng::Component), (canInteraction, turnOffAfterUse, title, offset), (),
                         ())
};

}  // namespace game
