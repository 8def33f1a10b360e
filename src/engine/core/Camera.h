#pragma once
// A perspective camera on an object: projects world points to the screen and casts screen points
// back into the world. Screen pixels count from the bottom-left corner.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 1000.f;
    Vec2 screenSize{1280.f, 720.f};

    static Camera* main;

    void OnCreate() override;
    void OnDestroy() override;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    // x, y in pixels; z is the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace eng
