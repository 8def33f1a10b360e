#include "game/actors/Nickname.h"

#include "engine/core/GameObject.h"

namespace game {

void Nickname::OnLateTick() {
    if (const eng::GameObject* t = target.get())
        transform().SetPosition(t->transform().position() + eng::kUp * heightOffset);
}

}  // namespace game
