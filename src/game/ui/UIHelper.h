#pragma once
// Hands out shared interface pictures.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace game {

class UIHelper : public eng::Component {
public:
    static inline UIHelper* instance = nullptr;

    eng::Sprite _errorIcon;

    // An empty sprite without a UIHelper.
    static eng::Sprite GetErrorIcon();
    eng::Sprite _GetErrorIcon() const;

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(UIHelper, (eng::Component), (_errorIcon), (), ())
};

}  // namespace game
