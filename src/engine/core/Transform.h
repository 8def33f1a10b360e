#pragma once
// Placement of a GameObject relative to its parent. Every object has exactly one.
#include <glm/mat4x3.hpp>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// Told when a transform's world placement may have changed: its own local values were set, an
// ancestor's were, or it was re-parented. Lets a system that keeps a copy of world placements (the
// physics world) re-read only what moved; also told when the object's layer changes, which the
// physics world keeps beside the placement. The callback must not add or remove watchers.
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    // Local values, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(Quat r) {
        localRotation_ = glm::normalize(r);
        Changed();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Changed();
    }
    void SetLocalScale(float uniform) { SetLocalScale(Vec3(uniform)); }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(Vec3 world, Quat rot) {
        SetPosition(world);
        SetRotation(rot);
    }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    // Kept until this transform, an ancestor or the parent link changes, so a still object's
    // placement costs one read a frame.
    Mat4 localToWorldMatrix() const { return Mat4(World()); }
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }
    void LookAt(Vec3 worldTarget, Vec3 up = kUp) { SetRotation(LookRotation(worldTarget - position(), up)); }

    // Re-parenting. With worldPositionStays the object keeps its world placement, otherwise its
    // local values. A null parent makes it a root object.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    // Watchers hear of every change to this transform's world placement until removed.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

private:
    friend class GameObject;
    // Tells this transform's watchers and those of every descendant.
    void Changed();
    // Tells this transform's own watchers only (the object's layer changed).
    void TellWatchers();
    // Drops the kept world placement of this transform and every descendant.
    void ForgetWorld();
    // The kept world placement, worked out first when it is not known.
    const glm::mat4x3& World() const;

    GameObject* owner_;
    TransformWatcher* watchers_ = nullptr;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    mutable bool worldKnown_ = false;
    // Without the last row, which is 0 0 0 1 for any placement: a field holds thousands of these.
    mutable glm::mat4x3 world_{1.f};
};

}  // namespace eng
