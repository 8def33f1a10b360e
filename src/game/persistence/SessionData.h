#pragma once
// The façade through which the wallet and the settings write the save document.
#include <boost/describe.hpp>

#include "engine/core/Component.h"

namespace game {

class SessionData : public eng::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    // A start-up hook with no work of its own.
    void InitializationSession() {}
    // `savePet` has no effect; callers pass false.
    void Save(bool savePet);

public:
    // Nothing authored: the scene only places it.
    BOOST_DESCRIBE_CLASS(SessionData, (eng::Component), (), (), ())
};

}  // namespace game
