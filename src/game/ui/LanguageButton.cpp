#include "game/ui/LanguageButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/LanguageChoice.h"
#include "game/core/Preferences.h"
#include "game/core/Session.h"
#include "game/ui/NotificationManager.h"

namespace game {

std::string LanguageButton::Pending() const {
    if (auto kept = Session::Of(*this).preferences.Get(LanguageChoice::kStoreKey);
        kept && LanguageChoice::IsKnown(*kept))
        return *kept;
    return Session::Of(*this).language;
}

void LanguageButton::OnCreate() {
    eng::Button* button = GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Error("{}: a LanguageButton needs a Button on its object", gameObject().path());
        return;
    }
    button_ = button;
    // The listener holds a Ref rather than a bare `this`, so it can test that the component still
    // exists.
    eng::Ref<LanguageButton> self(this);
    listener_ = button->onClick.Add([self] {
        if (LanguageButton* b = self.get()) b->Choose();
    });
}

void LanguageButton::OnDestroy() {
    if (eng::Button* button = button_.get(); button && listener_) button->onClick.Remove(listener_);
    listener_ = 0;
}

void LanguageButton::OnEnable() {
    ShowFace();
}

void LanguageButton::ShowFace() {
    if (auto* image = GetComponent<eng::Image>()) image->sprite = Pending() == language ? chosen : normal;
}

void LanguageButton::Choose() {
    if (!LanguageChoice::IsKnown(language)) {
        eng::Log::Error("{}: '{}' is not a language of the game", gameObject().path(), language);
        return;
    }
    const bool changes = Pending() != language;
    Session::Of(*this).preferences.Set(LanguageChoice::kStoreKey, language);
    for (LanguageButton* b : scene().FindObjectsOfType<LanguageButton>()) b->ShowFace();
    if (!changes) return;
    // Told in the language chosen: that is the one the player reads best.
    const std::string& text = language == "ru" ? notice.ru : language == "tr" ? notice.tr : notice.en;
    if (auto* cards = Session::Of(*this).Get<NotificationManager>())
        cards->SetNotification(text, eng::Sprite{"Icons/Star"}, MessageType::Succses);
}

}  // namespace game
