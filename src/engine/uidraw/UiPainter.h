#pragma once
// Draws a scene's retained interface into an ImGui draw list, in the authored layout and order:
// images (with fills), labels (colour tags, gradients), and the looks of the controls (hover,
// press, disabled; slider tracks; text fields with their caret).
#include <imgui.h>

#include <vector>

#include "engine/ui/UiTree.h"
#include "engine/uidraw/SpriteArt.h"
#include "engine/uidraw/UiFonts.h"

namespace eng {

class Scene;
class Selectable;
class UiSystem;

// How a node's control shows the pointer and the gamepad.
struct ControlLook {
    Selectable* control = nullptr;  // the first enabled one on the node's object
    WidgetLook look;
    bool focusFrame = false;  // the gamepad's focus is on it: framed
};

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
    // The same for nodes already collected.
    static PaintStats Paint(Scene& scene, const std::vector<UiNode>& nodes, ImDrawList& dl,
                            const UiFonts& fonts, float screenHeight, double time);

    static ControlLook LookOf(const UiNode& node, const UiSystem* ui);
    // Whether a focused text field's caret is drawn at `time` (it blinks).
    static bool CaretShown(double time);
};

}  // namespace eng
