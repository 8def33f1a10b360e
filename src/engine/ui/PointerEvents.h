#pragma once
// Pointer notifications for any interface object (a slot pausing field actions while hovered):
// enter and exit as the pointer comes onto it or one of its children and leaves; down and up for
// presses that start on it (or on a child with no handler of its own).
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class PointerEvents : public Component {
public:
    UiEvent<> onEnter;
    UiEvent<> onExit;
    UiEvent<> onDown;
    UiEvent<> onUp;
};

}  // namespace eng
