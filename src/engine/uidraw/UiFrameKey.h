#pragma once
// What a frame of the interface is drawn from, folded into one number: the nodes in drawing order
// with their places, fades and scale, every field of their pictures, labels and controls that the
// painter reads, the hover, press and gamepad focus as each control shows them, and the caret's
// blink while a field has the keyboard. Frames with the same key draw the same lists, so a frame
// whose key is the last one's need not be built at all. Whatever the painter comes to read must be
// folded here too: what is left out goes stale on screen.
#include <cstdint>
#include <vector>

#include "engine/ui/UiTree.h"

namespace eng {

class Scene;

class UiFrameKey {
public:
    // `nodes` as UiTree::Collect gives them; `time` as the painter gets it.
    static uint64_t Of(Scene& scene, const std::vector<UiNode>& nodes, double time);
};

}  // namespace eng
