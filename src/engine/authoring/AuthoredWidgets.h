#pragma once
// Scene files set state that the engine keeps behind setters (a label's text, a graphic's colour, an
// image's fill, an animator's controller). These subclasses take it as plain authored fields and
// hand it over when created; the game finds them as the engine types they are.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace eng {

class AuthoredLabel : public Label {
public:
    std::optional<std::string> text;
    std::optional<Color> color;
    void OnCreate() override;
};

class AuthoredImage : public Image {
public:
    std::optional<Color> color;
    std::optional<float> fillAmount;
    void OnCreate() override;
};

class AuthoredAnimator : public Animator {
public:
    // The state machine, written inline or as the path of a JSON asset ("Animations/Card").
    nlohmann::json controller;
    void OnCreate() override;
};

}  // namespace eng
