/*
 * Hands authored values to the engine's setters in OnCreate, before the base class's OnCreate
 * runs. Fields must therefore be read before creation finishes; an optional left unset keeps the
 * engine's default.
 */
#include "engine/authoring/AuthoredWidgets.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

void AuthoredLabel::OnCreate() {
    if (text) SetText(*text);
    if (color) SetColor(*color);
    Label::OnCreate();
}

void AuthoredImage::OnCreate() {
    if (color) SetColor(*color);
    if (fillAmount) SetFillAmount(*fillAmount);
    Image::OnCreate();
}

void AuthoredAnimator::OnCreate() {
    nlohmann::json doc = controller;
    std::string source = gameObject().path();
    if (doc.is_string()) {
        const std::string path = doc.get<std::string>();
        // A controller named by path comes from the scene's content.
        const AssetSystem* assets = scene().GetSystem<AssetSystem>();
        // Without an AssetSystem, or when loading fails, doc becomes null and the error branch
        // below reports the path.
        auto loaded = assets ? assets->loader().LoadJson(path) : std::nullopt;
        doc = loaded ? *loaded : nlohmann::json();
        source = path + ".json";
    }
    if (doc.is_object()) {
        if (auto parsed = AnimatorController::FromJson(doc, source)) SetController(std::move(*parsed));
    } else if (!controller.is_null()) {
        // The condition looks at the authored field, not doc, so an animator with no controller
        // field stays silent.
        Log::Error("animator on '{}': no controller at '{}'", gameObject().path(), source);
    }
    Animator::OnCreate();
}

}  // namespace eng
