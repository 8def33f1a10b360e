/*
 * Checks the grid arithmetic of LayoutGroup by arranging child boxes and comparing their canvas
 * rectangles. The tests call Arrange themselves after setting the fields and adding the children.
 * Canvas y grows upwards, so the first row has the highest y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

using namespace eng;

TEST(LayoutGroup, PlacesActiveChildrenInRowsFromTheTopLeft) {
    struct Case {
        const char* name;
        int columns;
        bool center;
        int children;
        // Expected canvas rectangles' lower-left corners, child by child.
        std::vector<Vec2> corners;
    };
    // A 400×300 container at (100, 100): cells of 100×50 with 20 between them.
    const std::vector<Case> cases = {
        {"as many as fit: three per row", 0, false, 4, {{100, 350}, {220, 350}, {340, 350}, {100, 280}}},
        {"two columns", 2, false, 3, {{100, 350}, {220, 350}, {100, 280}}},
        {"a centred short row", 3, true, 4, {{130, 350}, {250, 350}, {370, 350}, {250, 280}}},
    };
    // Three cells need 3 × 100 + 2 × 20 = 340 of the 400 units and a fourth would need 460, so
    // three fit. The top row starts at y = 400 - 50 = 350, the next at 350 - 20 - 50 = 280.
    // Centring goes row by row: (400 - 340) / 2 = 30 in for the full row, (400 - 100) / 2 = 150
    // for the single cell.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::UiScene s;
        GameObject* box = s.Box("Grid", {100, 100}, {400, 300});
        auto* grid = box->AddComponent<LayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {20, 20};
        grid->columns = c.columns;
        grid->centerRows = c.center;
        std::vector<GameObject*> cells;
        for (int i = 0; i < c.children; ++i)
            cells.push_back(s.Box("Cell" + std::to_string(i), {0, 0}, {10, 10}, box));
        grid->Arrange();
        for (size_t i = 0; i < cells.size(); ++i) {
            const Rect r = cells[i]->GetComponent<RectTransform>()->canvasRect();
            EXPECT_EQ(c.corners[i], r.min) << "cell " << i;
            EXPECT_EQ(Vec2(100, 50), r.size);
        }
    }
}

TEST(LayoutGroup, SkipsHiddenChildrenSoTheOthersCloseUp) {
    test::UiScene s;
    GameObject* box = s.Box("Cards", {0, 0}, {640, 600});
    auto* column = box->AddComponent<LayoutGroup>();
    column->cellSize = {640, 120};
    column->spacing = {0, 10};
    column->columns = 1;
    GameObject* first = s.Box("First", {0, 0}, {1, 1}, box);
    GameObject* second = s.Box("Second", {0, 0}, {1, 1}, box);
    first->SetActive(false);
    column->Arrange();
    // 600 - 120 = 480; had the hidden child kept its slot, this one would sit at 480 - 10 - 120 =
    // 350.
    EXPECT_EQ(Vec2(0, 480), second->GetComponent<RectTransform>()->canvasRect().min) << "the top cell";
}
