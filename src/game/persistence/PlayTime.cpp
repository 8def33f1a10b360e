#include "game/persistence/PlayTime.h"

#include "engine/core/Time.h"
#include "game/persistence/Saves.h"

namespace game {

void PlayTime::OnTick() {
    timer += eng::Time::deltaTime();
    if (timer >= interval) {
        timer = 0.f;  // the excess is dropped: playTime counts whole blocks
        AddTenToVariable();
    }
}

void PlayTime::AddTenToVariable() {
    if (!Saves::Instance) return;
    Saves::Instance->Save.playerData.playTime += 10.f;
    Saves::Instance->SaveProgress();
}

}  // namespace game
