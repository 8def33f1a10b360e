/*
 * Works out on each call whether a control may take input and which id it answers to, caching
 * neither.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FaderGroup.h"

namespace eng {

bool Selectable::IsInteractable() const {
    return interactable && alive() && isActiveAndEnabled() && FaderGroup::AllowsInteraction(gameObject());
}

std::string Selectable::controlId() const {
    return controlId_.empty() ? gameObject().path() : controlId_;
}

}  // namespace eng
