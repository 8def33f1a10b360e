#pragma once
// Draws a scene's retained interface into an ImGui draw list, in the authored layout and order:
// images (with fills), labels (colour tags, gradients), and the looks of the controls (hover,
// press, disabled; slider tracks; text fields with their caret).
#include <imgui.h>

#include "engine/uidraw/UiFonts.h"

namespace eng {

class Scene;

struct PaintStats {
    int nodes = 0;
    int images = 0;
    int labels = 0;
};

class UiPainter {
public:
    // `screenHeight` flips the interface's bottom-up pixels into ImGui's top-down ones; `time` runs
    // the caret's blink.
    static PaintStats Paint(Scene& scene, ImDrawList& dl, const UiFonts& fonts, float screenHeight,
                            double time);
};

}  // namespace eng
