#pragma once
// A label whose text is authored in the three languages and shown in the active one.
#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "game/core/LanguageDirectory.h"

namespace game {

class LocalizedLabel : public eng::Component {
public:
    LanguageDirectory text;

    void OnEnable() override;

    BOOST_DESCRIBE_CLASS(LocalizedLabel, (eng::Component), (text), (), ())
};

}  // namespace game
