#pragma once
// A scene with one 1920×1080 canvas and helpers to place widgets on it, for interface tests.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace test {

struct UiScene {
    eng::Scene scene;
    eng::UiSystem& ui = eng::UiSystem::Of(scene);
    eng::GameObject* canvasObject = scene.CreateObject("HUD");
    eng::Canvas* canvas = canvasObject->AddComponent<eng::Canvas>();

    // A child with a RectTransform anchored at the parent's lower-left corner: `min` and `size`
    // are then plain canvas units inside the parent.
    eng::GameObject* Box(const std::string& name, eng::Vec2 min, eng::Vec2 size,
                         eng::GameObject* parent = nullptr) {
        eng::GameObject* o = scene.CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = eng::Vec2{0.f};
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return o;
    }
};

}  // namespace test
