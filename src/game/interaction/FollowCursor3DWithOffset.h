#pragma once
// Keeps an interface element (the field information panel) next to the pointer: in the desktop mode
// it follows the mouse every frame; in the touch mode the field actions place it at a touch, 50
// canvas units above the finger. The canvases are screen overlays, so no canvas camera is needed.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

class FollowCursor3DWithOffset : public eng::Component {
public:
    static constexpr eng::Vec2 kTouchOffset{0.f, 50.f};

    // Canvas units from the pointer (y up).
    eng::Vec2 offset{50.f, -50.f};
    eng::Ref<eng::RectTransform> rectTransform;

    // `pos` in screen pixels from the bottom-left.
    void SetPosInMobile(eng::Vec2 pos);

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(FollowCursor3DWithOffset, (eng::Component), (offset), (), ())

private:
    void PlaceAt(eng::Vec2 screenPoint);
};

}  // namespace game
