#pragma once
// The notification area: each call adds a card (from the card template, inside `_storage`, which lays
// the cards out) with a pop sound. Cards end themselves.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "game/ui/MessageType.h"

namespace game {

class NotificationManager : public eng::Component {
public:
    eng::TemplatePtr _notificationTemplate;
    eng::Ref<eng::GameObject> _storage;
    // Indexed by MessageType.
    std::vector<eng::Color> _messageColors;

    void SetNotification(const std::string& message, const eng::Sprite& icon, MessageType messageType);

    // The texts of the cards on screen now, oldest first.
    std::vector<std::string> CardTexts() const;
    struct Card {
        std::string text;
        MessageType type;
    };
    std::vector<Card> Cards() const;

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(NotificationManager, (eng::Component),
                         (_notificationTemplate, _storage, _messageColors), (), ())
};

}  // namespace game
