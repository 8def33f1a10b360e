#pragma once
// Fades, and switches off, an interface subtree as one: its alpha multiplies every widget below
// it (groups nest by multiplying), `interactable` false makes the controls below ignore input, and
// `blocksRaycasts` false lets the pointer pass through the whole subtree.
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

namespace eng {

class FaderGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    // Tweens the alpha on real time (fades run while the game is paused), replacing a running fade.
    Tween FadeTo(float alpha, float seconds);

    // What the groups above an object (and on it) make of it.
    static float AlphaOf(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

private:
    float alpha_ = 1.f;
    Tween fade_;
};

}  // namespace eng
