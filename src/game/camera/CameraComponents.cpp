/*
 * Ties the camera component classes to the strings that authored scenes name them by. The strings
 * are independent of the C++ names: a class can be renamed freely, but changing a string cuts off
 * the scene data that uses it.
 */
#include "game/camera/CameraComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraState.h"
#include "game/camera/FOVController.h"
#include "game/camera/FixCameraPoint.h"
#include "game/camera/LookAtCamera.h"
#include "game/interaction/InputsManager.h"

namespace game {

void RegisterCameraComponents(eng::ComponentRegistry& registry) {
    registry.Register<CameraController>("CameraController");
    registry.Register<FOVController>("FOVController");
    registry.Register<CameraShake>("CameraShake");
    registry.Register<CameraState>("CameraState");
    registry.Register<LookAtCamera>("LookAtCamera");
    registry.Register<FixCameraPoint>("FixCameraPoint");
}

}  // namespace game
