#pragma once
// One notification card: icon and coloured text. Its animator plays the show-and-hide animation by
// itself; the animation's "Hide" event at the end destroys the card.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/ui/MessageType.h"

namespace game {

class Notification : public eng::Component {
public:
    static constexpr const char* HideEvent = "Hide";

    eng::Ref<eng::Image> _iconMessage;
    eng::Ref<eng::Label> _message;
    eng::Ref<eng::Animator> _animator;
    // What kind of notice the card is; its colour follows from it.
    MessageType type = MessageType::Default;

    void SetData(const std::string& message, const eng::Sprite& icon, const eng::Color& messageColor);
    // Destroys the card's object.
    void Hide();

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(Notification, (eng::Component), (_iconMessage, _message, _animator), (), ())

private:
    uint64_t hideListener_ = 0;
};

}  // namespace game
