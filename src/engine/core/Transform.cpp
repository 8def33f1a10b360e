/*
 * Places objects in a tree where each transform stores only values relative to its parent. World
 * values are worked out by walking up the parent links, and the world matrix is kept after its
 * first read. Setters write the local values and then call Changed, which drops the kept matrices
 * of the whole subtree and tells its watchers, so a new setter has to end the same way.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Scaling the columns of the rotation matrix gives translation * rotation * scale: a point is
// scaled first, then rotated, then moved.
Mat4 LocalMatrix(Vec3 p, Quat r, Vec3 s) {
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1.f);
    return m;
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Asking the parent for its matrix fills the parent's kept copy too, so siblings read later reuse
// it.
const glm::mat4x3& Transform::World() const {
    if (!worldKnown_) {
        Mat4 world = LocalMatrix(localPosition_, localRotation_, localScale_);
        if (const Transform* p = parent()) world = p->localToWorldMatrix() * world;
        world_ = glm::mat4x3(world);
        worldKnown_ = true;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    return World()[3];
}

// Built from the local rotations rather than the world matrix, whose columns also carry scale.
Quat Transform::rotation() const {
    Quat r = localRotation_;
    for (const Transform* p = parent(); p; p = p->parent()) r = p->localRotation_ * r;
    return r;
}

// Multiplies per axis and ignores rotations between levels: 2 on a parent's x and 3 on the child's
// x give 6.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? Vec3(p->worldToLocalMatrix() * Vec4(world, 1.f)) : world;
    Changed();
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    Changed();
}

// The list runs through the watcher's own single link, so a watcher can be on one transform's list
// at a time, and only once.
void Transform::AddWatcher(TransformWatcher& watcher) {
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Walking the links rather than the watchers lets the head be unlinked like any other entry.
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
        if (*link == &watcher) {
            *link = watcher.nextWatcher_;
            watcher.nextWatcher_ = nullptr;
            return;
        }
    }
}

void Transform::Changed() {
    // Cleared before the watchers are told, so one that reads this placement back gets the new
    // value.
    worldKnown_ = false;
    TellWatchers();
    for (GameObject* child : owner_->children()) child->transform().Changed();
}

void Transform::TellWatchers() {
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->OnTransformChanged();
}

void Transform::ForgetWorld() {
    worldKnown_ = false;
    for (GameObject* child : owner_->children()) child->transform().ForgetWorld();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.f));
}

void Transform::SetParent(GameObject* parent, bool worldPositionStays) {
    SetParent(parent ? &parent->transform() : nullptr, worldPositionStays);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    // Starts at the target itself, so parenting an object to itself is refused too; a cycle would
    // make the walks up the parents endless.
    for (GameObject* a = target; a; a = a->parent()) {
        if (a == owner_) {
            Log::Error("cannot make '{}' a child of its own descendant '{}'", owner_->name(), target->name());
            return;
        }
    }
    if (target == owner_->parent()) return;
    // Read before the relink, while the old parent still defines them.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    owner_->SetParentRaw(target);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1.f);
        // A parent scale of 0 cannot be divided out, so that axis takes the world scale as it is.
        localScale_ = Vec3(parentScale.x != 0.f ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0.f ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0.f ? worldScale.z / parentScale.z : worldScale.z);
    }
    // Needed in both cases: the scale above is written directly, and without worldPositionStays
    // nothing else here has told the watchers.
    Changed();
    owner_->RefreshActiveInHierarchy();
}

}  // namespace eng
