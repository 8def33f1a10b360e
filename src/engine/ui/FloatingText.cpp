/*
 * Builds a short-lived notice and animates it until it removes its own object. Spawn completes
 * whatever the template lacks, OnStart records the resting position, and OnTick recomputes
 * position and alpha from that point and the elapsed time. A position set on the notice after
 * OnStart is therefore overwritten by the next tick.
 */
#include "engine/ui/FloatingText.h"

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace eng {

FloatingText* FloatingText::Spawn(GameObject& parent, Vec2 anchoredPosition, std::string text,
                                  const Template* look) {
    Scene& scene = parent.scene();
    GameObject* root = nullptr;
    if (look && *look) {
        root = look->Instantiate(scene, &parent);
    } else {
        root = scene.CreateObject("FloatingText", &parent);
    }
    // Callers must be ready for a null result when no object could be made.
    if (!root) return nullptr;
    auto* rt = root->GetComponent<RectTransform>();
    if (!rt) {
        rt = root->AddComponent<RectTransform>();
        rt->sizeDelta = {800.f, 80.f};
    }
    rt->anchoredPosition = anchoredPosition;
    Label* label = root->GetComponentInChildren<Label>(true);
    if (!label) label = root->AddComponent<Label>();
    label->SetText(std::move(text));
    // A look that brings its own fader keeps its own raycast setting.
    if (!root->GetComponent<FaderGroup>()) {
        auto* fader = root->AddComponent<FaderGroup>();
        fader->blocksRaycasts = false;  // a passing notice never eats a click
    }
    auto* notice = root->GetComponent<FloatingText>();
    if (!notice) notice = root->AddComponent<FloatingText>();
    return notice;
}

void FloatingText::OnStart() {
    if (auto* rt = GetComponent<RectTransform>()) start_ = rt->anchoredPosition;
}

void FloatingText::OnTick() {
    if (finished_) return;
    elapsed_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // With the defaults, 0.75 s gives t = 0.5: OutQuad turns that into 0.75, a rise of 90 units,
    // while alpha falls linearly to 0.5.
    const float t = progress();
    if (auto* rt = GetComponent<RectTransform>())
        rt->anchoredPosition = start_ + Vec2{0.f, rise * ApplyEase(ease, t)};
    if (auto* fader = GetComponent<FaderGroup>()) fader->SetAlpha(1.f - t);
    if (t >= 1.f) {
        // Keeps a further tick from moving the object or destroying it twice.
        finished_ = true;
        scene().Destroy(&gameObject());
    }
}

}  // namespace eng
