#pragma once
// The façade through which the wallet and the settings write the save document.
#include "engine/core/Component.h"

namespace game {

class SessionData : public eng::Component {
public:
    static inline SessionData* instance = nullptr;

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // A start-up hook with no work of its own.
    void InitializationSession() {}
    // `savePet` has no effect; callers pass false.
    static void Save(bool savePet) {
        if (instance) instance->_Save(savePet);
    }
    void _Save(bool savePet);
};

}  // namespace game
