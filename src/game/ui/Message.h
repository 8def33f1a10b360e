#pragma once
// The one-line refusal of the HUD: shows at once with the error sound, then fades out (one second
// of game time at speed 1). A new message cuts off the one still fading.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Color.h"
#include "engine/ui/Label.h"

namespace game {

class Message : public eng::Component {
public:
    eng::Ref<eng::Label> messageText;
    // Alpha lost per second while fading.
    float speed = 1.f;
    // Taken when the object first becomes active.
    eng::Vec3 startPosition{0.f};
    eng::Color startColor = eng::Color::White();
    float alpha = 1.f;
    bool isAnimating = false;

    void ShowMessage(const std::string& message);

    // The line shown now ("" when none).
    std::string shownText() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(Message, (eng::Component), (messageText, speed), (), ())

private:
    eng::Routine Fade();
};

}  // namespace game
