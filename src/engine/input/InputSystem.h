#pragma once
// Applies the posted input at the start of each frame (before the ticks) and clears the one-frame
// flags after the late ticks, so the whole frame reads one consistent state. Sources are not owned.
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/input/InputSource.h"

namespace eng {

class InputSystem : public SceneSystem {
public:
    InputSystem();
    ~InputSystem() override;

    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);

    void BeforeTick(Scene&) override;
    void AfterLateTick(Scene&) override;

private:
    std::vector<InputSource*> sources_;
    double lastUnscaledTime_;
};

}  // namespace eng
