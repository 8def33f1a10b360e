/*
 * Builds view and projection matrices from the object's transform and the lens fields, projects
 * points through them, and casts rays using the same field of view and aspect. The matrices are
 * computed on each call, so changed fields take effect at once.
 */
#include "engine/core/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace eng {

Camera* Camera::main = nullptr;

void Camera::OnCreate() {
    // The first camera created claims the shared pointer; later ones leave it alone while it is
    // set.
    if (!main) main = this;
}

void Camera::OnDestroy() {
    if (main == this) main = nullptr;
}

Mat4 Camera::viewMatrix() const {
    // Our forward is +Z; the projection looks down -Z, so the view flips Z.
    const Mat4 flip = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f));
    // The object's scale is left out, so scaling it does not distort the view.
    const Mat4 world =
        glm::translate(Mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    return flip * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    const float aspect = screenSize.y > 0.f ? screenSize.x / screenSize.y : 1.f;
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1.f);
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    // A point level with the camera has a w near zero, and dividing by it would blow up; only the
    // depth is returned.
    if (std::abs(clip.w) < 1e-9f) return {0.f, 0.f, local.z};
    const Vec3 ndc = Vec3(clip) / clip.w;
    // Maps -1..1 to pixels: an x of 0 on a 1280-wide screen gives 640.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const float aspect = screenSize.y > 0.f ? screenSize.x / screenSize.y : 1.f;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float nx = (screen.x / screenSize.x) * 2.f - 1.f;
    const float ny = (screen.y / screenSize.y) * 2.f - 1.f;
    const Vec3 local = glm::normalize(Vec3(nx * tanHalf * aspect, ny * tanHalf, 1.f));
    return {transform().position(), glm::normalize(transform().rotation() * local)};
}

}  // namespace eng
