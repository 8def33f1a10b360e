/*
 * Attaches itself to the session and passes save requests to the session's Saves, doing nothing
 * when there is none.
 */
#include "game/persistence/SessionData.h"

#include "game/core/Session.h"
#include "game/persistence/Saves.h"

namespace game {

void SessionData::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void SessionData::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

void SessionData::Save() {
    if (auto* saves = Session::Of(*this).Get<Saves>()) saves->SaveProgress();
}

}  // namespace game
