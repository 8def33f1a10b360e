/*
 * Adds up frame time and, at each full interval, credits the saved play time and requests a save,
 * so the document is also written regularly during quiet play.
 */
#include "game/persistence/PlayTime.h"

#include "engine/core/Time.h"
#include "game/core/Session.h"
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
    Saves* saves = Session::Of(*this).Get<Saves>();
    if (!saves) return;
    // This 10 repeats interval; change both together.
    saves->Save.playerData.playTime += 10.f;
    saves->SaveProgress();
}

}  // namespace game
