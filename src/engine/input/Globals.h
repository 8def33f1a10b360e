#pragma once
// Input back to its start-up state: nothing held, the default screen size, no touch simulation.
#include "engine/input/Input.h"

namespace eng {

inline void ResetInputGlobals() {
    Input::Reset();
    Input::SetScreenSize({1280.f, 720.f});
    Input::SetMouseSimulatesTouch(false);
}

}  // namespace eng
