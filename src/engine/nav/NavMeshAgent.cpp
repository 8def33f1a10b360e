/*
 * Steers the object along corners_, the path found by Repath, with next_ as the index of the
 * corner it heads for. A tick refreshes the path when due, picks a wanted velocity, eases
 * velocity_ toward it and lets the mesh clip the step. Without a path, or while stopped, the
 * wanted velocity is zero, so the same code brakes the agent.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"

namespace eng {

namespace {
// How far from the asked point a destination may be snapped onto the mesh.
constexpr float kDestinationSnap = 2.f;
constexpr float kCornerReached = 0.05f;

Vec3 Flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}
}  // namespace

bool NavMeshAgent::SetDestination(Vec3 target) {
    NavMesh* mesh = NavMesh::Current();
    if (!mesh) return false;
    NavMeshHit hit;
    // A failure here leaves the earlier destination and path in force.
    if (!mesh->SamplePosition(target, hit, kDestinationSnap)) return false;
    destination_ = hit.position;
    return Repath();
}

bool NavMeshAgent::Repath() {
    sinceRepath_ = 0.f;
    ++pathQueries_;
    NavMesh* mesh = NavMesh::Current();
    hasPath_ = mesh && mesh->CalculatePath(transform().position(), destination_, corners_);
    // Corner 0 is the start itself, so walking begins with corner 1.
    next_ = 1;
    if (hasPath_ && corners_.size() < 2) hasPath_ = false;
    return hasPath_;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    corners_.clear();
    next_ = 0;
}

bool NavMeshAgent::Warp(Vec3 position) {
    NavMesh* mesh = NavMesh::Current();
    NavMeshHit hit;
    if (!mesh || !mesh->SamplePosition(position, hit, kDestinationSnap)) return false;
    transform().SetPosition(hit.position);
    velocity_ = Vec3(0.f);
    ResetPath();
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || next_ >= corners_.size()) return 0.f;
    float d = Distance(transform().position(), corners_[next_]);
    for (size_t i = next_ + 1; i < corners_.size(); ++i) d += Distance(corners_[i - 1], corners_[i]);
    return d;
}

void NavMeshAgent::OnStart() {
    Warp(transform().position());
}

void NavMeshAgent::OnTick() {
    const float dt = Time::deltaTime();
    NavMesh* mesh = NavMesh::Current();
    if (dt <= 0.f || !mesh) return;
    const Vec3 pos = transform().position();

    Vec3 desired{0.f};
    if (hasPath_ && !isStopped) {
        sinceRepath_ += dt;
        if (repathInterval > 0.f && sinceRepath_ >= repathInterval) Repath();
    }
    // Tested again because Repath may just have dropped the path.
    if (hasPath_ && !isStopped) {
        // Stops at the last corner so that next_ stays a valid index.
        while (next_ + 1 < corners_.size() && glm::length(Flat(corners_[next_] - pos)) < kCornerReached)
            ++next_;
        const float remaining = remainingDistance();
        const Vec3 to = Flat(corners_[next_] - pos);
        const float length = glm::length(to);
        if (next_ + 1 >= corners_.size() && (remaining <= std::max(stoppingDistance, kCornerReached))) {
            hasPath_ = false;
        } else if (length > 1e-5f) {
            // Brake in time for the last corner instead of overshooting it.
            const float wanted = std::min(speed, std::sqrt(2.f * std::max(acceleration, 0.1f) * remaining));
            // With acceleration 8 and 0.25 left to go, wanted is the root of 4, which is 2, below
            // the default speed of 3.5.
            desired = to / length * wanted;
        }
    }
    velocity_ = MoveTowards(velocity_, desired, std::max(acceleration, 0.f) * dt);
    if (glm::length(velocity_) < 1e-5f) {
        velocity_ = Vec3(0.f);
        return;
    }
    const Vec3 moved = mesh->MoveAlongSurface(pos, pos + velocity_ * dt);
    transform().SetPosition(moved);
    // Taken from the distance really covered, so running into the mesh's edge costs speed.
    velocity_ = Flat(moved - pos) / dt;

    const Vec3 heading = Flat(velocity_);
    if (glm::length(heading) > 0.1f) {
        const Quat want = LookRotation(glm::normalize(heading));
        const Quat now = transform().rotation();
        const float angle = Angle(now, want);
        const float step = angularSpeed * dt;
        // A step of 7.2 toward a heading 90 away gives a fraction of 0.08; the tests before it
        // keep the fraction below 1 and the divisor off zero.
        transform().SetRotation(angle <= step || angle < 1e-3f ? want : Slerp(now, want, step / angle));
    }
}

}  // namespace eng
