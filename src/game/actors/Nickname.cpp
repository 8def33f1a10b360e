#include "game/actors/Nickname.h"

#include <glm/geometric.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/Session.h"
#include "game/interaction/InteractionManager.h"

namespace game {

void Nickname::SetText(std::string value) {
    text = std::move(value);
    if (eng::Label* l = label.get()) l->SetText(hiddenNear_ ? std::string() : text);
}

void Nickname::OnEnable() {
    if (eng::Label* l = label.get()) l->gameObject().SetActive(true);
}

void Nickname::OnDisable() {
    if (eng::Label* l = label.get()) l->gameObject().SetActive(false);
}

void Nickname::OnLateTick() {
    if (const eng::GameObject* t = target.get())
        transform().SetPosition(t->transform().position() + eng::kUp * heightOffset);
    const eng::Camera* camera = eng::Camera::main;
    if (!camera) return;
    // The world text draws the label's words: emptied, the tag is gone until the character steps back.
    const InteractionManager* prompt = Session::Of(*this).Get<InteractionManager>();
    const bool hide =
        glm::distance(camera->transform().position(), transform().position()) < hideCloserThan ||
        (hideWhilePrompted && prompt && prompt->isUIVisible);
    if (hide == hiddenNear_) return;
    hiddenNear_ = hide;
    SetText(text);
}

bool Nickname::tagVisible() const {
    return isActiveAndEnabled() && !hiddenNear_ && !text.empty();
}

}  // namespace game
