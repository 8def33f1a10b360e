#pragma once
// Ties this object's Rigidbody to `connectedBody` at `anchor` (a point in this object's space),
// leaving the two free to turn about it: the hinge of a limp limb. Made when both bodies are in
// the world, gone when either leaves.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Rigidbody;

class CharacterJoint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0.f};
};

}  // namespace eng
