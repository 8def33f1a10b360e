#pragma once
// Lays the active children of its object out in rows of cells, from the top-left corner inside
// `padding` (or centred per row): a grid of inventory cells, a column of notification cards. Runs
// after the ticks, so objects created during a frame are in place before it is drawn or clicked.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class LayoutGroup : public Component {
public:
    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing{10.f, 10.f};
    Vec2 padding{0.f, 0.f};
    // Cells per row; 0 fits as many as the width allows (at least one).
    int columns = 0;
    // Centre each row horizontally instead of starting it at the left.
    bool centerRows = false;

    // Places the children now.
    void Arrange();
    void OnLateTick() override { Arrange(); }
    void OnEnable() override { Arrange(); }
};

}  // namespace eng
