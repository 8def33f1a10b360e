#pragma once
// Asks for the save document to be saved on behalf of the wallet and the settings.
#include <boost/describe.hpp>

#include "engine/core/Component.h"

namespace game {

class SessionData : public eng::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    void Save();

public:
    // Nothing authored: the scene only places it.
    BOOST_DESCRIBE_CLASS(SessionData, (eng::Component), (), (), ())
};

}  // namespace game
