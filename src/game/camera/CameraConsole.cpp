/*
 * Adds a "camera" entry to the console's live state, computed afresh on each request from the live
 * virtual camera, its follow and zoom parts, and the main camera. Nothing is cached between
 * requests.
 */
#include "game/camera/CameraConsole.h"

#include <string>

#include <boost/describe.hpp>

#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/console/Console.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serial/Json.h"
#include "game/camera/CameraController.h"

namespace game {

namespace {

struct CameraLive {
    eng::Vec3 position{0.f};
    float distance = 0.f;          // wanted (zoom)
    float standingDistance = 0.f;  // where it stands: nearer when something is in the way
    float fieldOfView = 0.f;
};
BOOST_DESCRIBE_STRUCT(CameraLive, (), (position, distance, standingDistance, fieldOfView))

std::string LiveCamera(eng::Scene& scene) {
    CameraLive live;
    const eng::VirtualCamera* v = eng::CameraRig::Of(scene).live();
    // With no live virtual camera the answer is a JSON null, not a record of zeros.
    if (!v) return "null";
    live.fieldOfView = v->fieldOfView;
    if (const auto* follow = v->follow()) {
        live.distance = follow->cameraDistance;
        live.standingDistance = follow->standingDistance();
    }
    // A zoom controller on the same object has the last word on the wanted distance; it reports 0
    // until its OnStart has found the follow part.
    if (const auto* zoom = v->GetComponent<CameraController>()) live.distance = zoom->distance();
    // The position is the main camera's, not the virtual camera's, and stays at the origin when
    // there is no main camera.
    if (const eng::Camera* camera = eng::Camera::main) live.position = camera->transform().position();
    return eng::serial::ToJson(live);
}

}  // namespace

void RegisterCameraConsole(eng::Console& console, eng::Scene& scene) {
    console.RegisterState("live", "camera", [&scene] { return LiveCamera(scene); });
}

}  // namespace game
