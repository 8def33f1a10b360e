#pragma once
// Keeps a card (the notification column, the countdown before an ad) off the buttons of the pages
// open under it: while a shown card would cover one, the card moves to the nearest place, up or
// down the screen or to either side, where it covers none (where every place covers one, the nearest
// that covers the fewest); it goes home when the page closes. Cards let the pointer through as well,
// so even where no place is free a click still reaches the page.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace game {

class KeepClearOfPages : public eng::Component {
public:
    // How far apart the places tried are, in canvas units.
    float step = 20.f;
    // Room kept between the card and a button, in canvas units.
    float margin = 8.f;

    // Where the card stands now, moved or not.
    bool moved() const { return moved_; }

    void OnStart() override;
    void OnLateTick() override;

    // The nearest offset from `home` for `card` (screen pixels) that meets none of `buttons` and
    // stays inside `screen`; false when there is none, and then `offset` is the nearest place that
    // meets the fewest.
    static bool ClearOffset(const eng::Rect& card, const std::vector<eng::Rect>& buttons, eng::Vec2 screen,
                            float step, float margin, eng::Vec2& offset);

    BOOST_DESCRIBE_CLASS(KeepClearOfPages, (eng::Component), (step, margin), (), ())

private:
    // What the card covers on screen now, at its home place; false when nothing is shown.
    bool CoveredAtHome(eng::Rect& covered) const;

    eng::Vec2 home_{0.f};
    bool moved_ = false;
};

}  // namespace game
