#pragma once
// Hands out shared interface pictures; found through the scene's session.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace game {

class UIHelper : public eng::Component {
public:
    eng::Sprite _errorIcon;

    eng::Sprite GetErrorIcon() const;

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(UIHelper, (eng::Component), (_errorIcon), (), ())
};

}  // namespace game
