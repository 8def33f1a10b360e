#pragma once
// The façade through which the wallet and the settings write the save document.
#include <boost/describe.hpp>

#include "engine/core/Component.h"

namespace game {

class SessionData : public eng::Component {
public:
    static inline SessionData* instance = nullptr;

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    static void Save() {
        if (instance) instance->_Save();
    }
    void _Save();

public:
    // Nothing authored: the scene only places it.
    BOOST_DESCRIBE_CLASS(SessionData, (eng::Component), (), (), ())
};

}  // namespace game
