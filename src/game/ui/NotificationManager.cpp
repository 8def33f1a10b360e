/*
 * Turns a message, an icon and a message type into a card under the storage object, and reads the
 * shown cards back from there. No separate list of cards is kept: the storage's children are the
 * only record, so a destroyed card drops out of the next reading by itself. Both the template and
 * the storage must be set, or the message is only logged.
 */
#include "game/ui/NotificationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/audio/UISound.h"
#include "game/core/Session.h"
#include "game/ui/Notification.h"

namespace game {

void NotificationManager::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void NotificationManager::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

void NotificationManager::SetNotification(const std::string& message, const eng::Sprite& icon,
                                          MessageType messageType) {
    eng::GameObject* storage = _storage.get();
    if (!_notificationTemplate || !storage) {
        eng::Log::Error("notifications: no card template or storage; '{}' is not shown", message);
        return;
    }
    eng::GameObject* card = _notificationTemplate->Instantiate(scene(), storage);
    Notification* notification = card ? card->GetComponent<Notification>() : nullptr;
    if (!notification) {
        eng::Log::Error("notifications: the card template '{}' has no Notification",
                        _notificationTemplate->name());
        // The instance was made inside the storage, so it is destroyed rather than left there as a
        // stray object.
        if (card) scene().Destroy(card);
        return;
    }
    const auto index = static_cast<int32_t>(messageType);
    eng::Color color = eng::Color::White();
    // The type serves as an index: with three colours Error (2) takes the last one, while with two
    // it is out of range, so the card is logged about and still shown in white.
    if (index >= 0 && static_cast<size_t>(index) < _messageColors.size()) {
        color = _messageColors[static_cast<size_t>(index)];
    } else {
        eng::Log::Error("notifications: no colour for message type {}", index);
    }
    notification->type = messageType;
    notification->SetData(message, icon, color);
    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlaySound(sound->_popSound, true);
}

std::vector<std::string> NotificationManager::CardTexts() const {
    std::vector<std::string> texts;
    for (const auto& card : Cards()) texts.push_back(card.text);
    return texts;
}

std::vector<NotificationManager::Card> NotificationManager::Cards() const {
    std::vector<Card> texts;
    const eng::GameObject* storage = _storage.get();
    if (!storage) return texts;
    for (const eng::GameObject* child : storage->children()) {
        // A card being destroyed can still be listed as a child, and an inactive one is not on
        // screen; both are passed over.
        if (!child->alive() || !child->activeInHierarchy()) continue;
        const Notification* card = child->GetComponent<Notification>();
        if (!card) continue;
        const eng::Label* label = card->_message.get();
        // A card without a label still counts, with an empty text.
        texts.push_back({label ? label->plainText() : std::string(), card->type});
    }
    return texts;
}

}  // namespace game
