#pragma once
// The controls help page, written each time it is shown from the control table of the input mode
// in use, in the player's language: a title naming the mode and two columns of "controls  action".
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "game/ui/ControlBindings.h"

namespace game {

class ControlsHelp : public eng::Component {
public:
    eng::Ref<eng::Label> _title;
    eng::Ref<eng::Label> _left;
    eng::Ref<eng::Label> _right;

    // The page's text for `mode`, as the two columns show it.
    std::string Column(const ControlBindings& table, InputMode mode, bool left) const;
    void Show(InputMode mode);

    void OnEnable() override;

    BOOST_DESCRIBE_CLASS(ControlsHelp, (eng::Component), (_title, _left, _right), (), ())
};

}  // namespace game
