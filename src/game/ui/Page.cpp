/*
 * Shows or hides one page object and switches a set of other objects the opposite way. Creation
 * enters the page in its scene's PageList.
 */
#include "game/ui/Page.h"

#include "engine/core/GameObject.h"
#include "game/ui/PageList.h"

namespace game {

void Page::OnCreate() {
    PageList::Of(scene()).Add(*this);
}

void Page::CloseAndOpenOtherObjects(bool value) {
    for (const auto& object : _closeAndOpenObject) {
        // An empty reference is skipped, so the remaining objects still switch.
        if (eng::GameObject* o = object.get()) o->SetActive(value);
    }
}

void Page::Open() {
    CloseAndOpenOtherObjects(false);
    gameObject().SetActive(true);
}

void Page::Close() {
    CloseAndOpenOtherObjects(true);
    gameObject().SetActive(false);
}

bool Page::isOpen() const {
    return gameObject().activeSelf();
}

}  // namespace game
