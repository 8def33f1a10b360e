#pragma once
// A notice that appears at a point of the interface, rises and fades over `duration` seconds, and
// then destroys itself ("Your Seed shop stock has been reset!").
#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Template;

class FloatingText : public Component {
public:
    float duration = 1.5f;
    float rise = 120.f;  // canvas units over the whole duration
    Ease ease = Ease::OutQuad;
    bool unscaledTime = false;

    // Builds the notice inside `parent` at `anchoredPosition` with `text`: from `look` when given
    // (its root gets a RectTransform, a Label and this component if it lacks them), else a plain label.
    static FloatingText* Spawn(GameObject& parent, Vec2 anchoredPosition, std::string text,
                               const Template* look = nullptr);

    // 0 when shown, 1 when done.
    float progress() const {
        return duration > 0.f ? (elapsed_ < duration ? elapsed_ / duration : 1.f) : 1.f;
    }

    void OnStart() override;
    void OnTick() override;

private:
    Vec2 start_{0.f};
    float elapsed_ = 0.f;
    bool finished_ = false;
};

}  // namespace eng
