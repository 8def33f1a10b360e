/*
 * Switches the label on and off together with this component, and moves in the late tick to follow
 * the target's position after the ordinary ticks. Text set without a label is still kept.
 */
#include "game/actors/Nickname.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace game {

void Nickname::SetText(std::string value) {
    text = std::move(value);
    if (eng::Label* l = label.get()) l->SetText(text);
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
}

}  // namespace game
