#include "game/ui/LocalizedLabel.h"

#include "engine/ui/Label.h"
#include "game/core/UTF.h"

namespace game {

void LocalizedLabel::OnEnable() {
    // On each showing, so a language chosen later is followed.
    if (auto* label = GetComponent<eng::Label>()) label->SetText(UTF::ReadLanguageDirectory(text));
}

}  // namespace game
