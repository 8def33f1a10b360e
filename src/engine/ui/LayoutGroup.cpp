/*
 * Places child rectangles in a grid by their order among the children. Each call overwrites their
 * anchors, pivot, size and position, so values set by hand last only until the next one.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace eng {

void LayoutGroup::Arrange() {
    std::vector<RectTransform*> cells;
    for (GameObject* child : gameObject().children()) {
        // Skipped children take no cell, so the ones after them close the gap.
        if (!child->alive() || !child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
    }
    if (cells.empty()) return;
    const Vec2 area = UiLayout::Of(gameObject()).local.size;
    const Vec2 step = cellSize + spacing;
    int perRow = columns;
    if (perRow <= 0) {
        // The last cell needs no gap after it, hence the extra spacing: width 320 with cells of
        // 100 and gaps of 10 gives 330 / 110 = 3.
        const float usable = area.x - 2.f * padding.x + spacing.x;
        perRow = step.x > 0.f ? std::max(1, static_cast<int>(std::floor(usable / step.x))) : 1;
    }
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, col = i % perRow;
        // A short last row is centred by its own count.
        const int inRow = std::min(perRow, count - row * perRow);
        float x = padding.x + static_cast<float>(col) * step.x;
        if (centerRows)
            x += (area.x - 2.f * padding.x - (static_cast<float>(inRow) * step.x - spacing.x)) * 0.5f;
        RectTransform& rt = *cells[static_cast<size_t>(i)];
        rt.anchorMin = rt.anchorMax = Vec2{0.f, 1.f};
        rt.pivot = Vec2{0.f, 1.f};
        rt.sizeDelta = cellSize;
        rt.anchoredPosition = Vec2{x, -padding.y - static_cast<float>(row) * step.y};
    }
}

}  // namespace eng
