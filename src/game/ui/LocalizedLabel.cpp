#include "game/ui/LocalizedLabel.h"

#include "engine/ui/Label.h"
#include "game/core/Session.h"

namespace game {

void LocalizedLabel::OnEnable() {
    // On each showing, so a language chosen later is followed.
    if (auto* label = GetComponent<eng::Label>())
        label->SetText(Session::Of(*this).ReadLanguageDirectory(text));
}

}  // namespace game
