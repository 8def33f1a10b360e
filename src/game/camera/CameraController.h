#pragma once
// Zooms the follow camera with the wheel (desktop, while looking around or when allowed) or the
// on-screen zoom control, smoothly, between `minZoom` and `maxZoom`.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace eng {
class CameraFollow;
class VirtualCamera;
}  // namespace eng

namespace game {

class InputsManager;

class CameraController : public eng::Component {
public:
    float zoomSpeed = 5.f;
    float minZoom = 2.f;
    float maxZoom = 10.f;
    float zoomDamping = 50.f;
    eng::VirtualCamera* virtualCamera = nullptr;
    eng::CameraFollow* framingTransposer = nullptr;
    eng::Ref<InputsManager> _inputsManager;
    bool canZoom = false;

    void setCanZoom_value(bool value) { canZoom = value; }
    float distance() const;

    void OnStart() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(CameraController, (eng::Component),
                         (zoomSpeed, minZoom, maxZoom, zoomDamping, _inputsManager, canZoom), (), ())
};

}  // namespace game
