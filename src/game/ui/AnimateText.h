#pragma once
// A seller's speech line: speaks one of its authored lines (index 0 is the greeting) or a given
// text through its AnimatedTextReveal. The greeting tells the seller (DialogEnd) once it has faded
// in; a given text tells it at the very end. Every new line cuts off the one before.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/LanguageDirectory.h"
#include "game/ui/AnimatedTextReveal.h"
#include "game/ui/FadeMode.h"

namespace game {

class Interaction;

class AnimateText : public eng::Component {
public:
    eng::Ref<Interaction> interaction;
    eng::Ref<AnimatedTextReveal> animatedTextReveal;
    std::vector<LanguageDirectory> linesLanguage;
    FadeMode fadeMode = FadeMode::FadeInAndOut;
    float delayBeforeFadeOut = 1.f;
    bool isAnimating = false;

    // An index outside linesLanguage says nothing.
    void StartDialog(int indexDialog);
    void SetText(const std::string& text);
    void StopDialog();

    // The line being spoken as the player reads it ("" when silent).
    std::string ShownText() const;

    BOOST_DESCRIBE_CLASS(AnimateText, (eng::Component),
                         (interaction, animatedTextReveal, linesLanguage, fadeMode, delayBeforeFadeOut), (),
                         ())

private:
    void BeginLine(const std::string& text);
    eng::Routine DialogRoutine(int indexDialog);
    eng::Routine TextRoutine(std::string text);
};

}  // namespace game
