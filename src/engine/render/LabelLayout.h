#pragma once
// The rule against overlaps of the labels over the world, in one place: after every frame's late
// ticks (when prompts and tags stand where they will be drawn) it finds each shown label's box on
// the screen, keeps them in order of priority (of equals, the nearer first, then the newer: a
// seller's fresh line over the last one's fading) and has any label whose box meets one already kept
// give way. One per scene, made on first use.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/Rect.h"

namespace eng {

class Camera;
class LabelPriority;
class Scene;

class LabelLayout : public SceneSystem {
public:
    static LabelLayout& Of(Scene& scene);

    void Add(LabelPriority& label);
    void Remove(LabelPriority& label);
    void AfterLateTick(Scene& scene) override;
    // Every label taking part now, in the order they came.
    const std::vector<LabelPriority*>& labels() const { return labels_; }

    // Where a label is on the screen (pixels from the bottom-left) and how far in front of `camera`;
    // false while it shows nothing (no text, hidden, behind the camera).
    static bool ScreenBox(const LabelPriority& label, const Camera& camera, Rect& box, float& depth);

private:
    std::vector<LabelPriority*> labels_;
    uint64_t frame_ = 0;
};

}  // namespace eng
