#pragma once
// A button that chooses the language of the texts. The texts keep their language for the whole run
// (every part of the game reads it as fixed), so the choice is kept and takes effect at the next
// start; a card says so in the chosen language. The button of the language chosen shows the
// `chosen` face, the others their `normal` face.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "game/core/LanguageDirectory.h"

namespace game {

class LanguageButton : public eng::Component {
public:
    std::string language;
    eng::Sprite normal{"UI/ButtonWood"};
    eng::Sprite chosen{"UI/ButtonGreen"};
    LanguageDirectory notice{"Язык сменится при следующем запуске игры.",
                             "The language changes the next time you start the game.",
                             "Dil, oyunu bir sonraki açışınızda değişecek."};

    // The language the next start will use: the kept choice, else the one in use.
    std::string Pending() const;
    void Choose();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(LanguageButton, (eng::Component), (language, normal, chosen, notice), (), ())

private:
    void ShowFace();

    eng::Ref<eng::Button> button_;
    eng::ListenerId listener_ = 0;
};

}  // namespace game
