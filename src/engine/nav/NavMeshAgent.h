#pragma once
// Walks its object along the navigation mesh to a destination: a path of corners from the mesh,
// followed with `acceleration` up to `speed`, turning at `angularSpeed`, and kept on the mesh every
// step, so it never leaves the walkable surface. Stopping (isStopped) brakes it where it is and keeps
// the path; resuming goes on along it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.f;
    float angularSpeed = 360.f;  // degrees per second
    float stoppingDistance = 0.1f;
    // Seconds between fresh path queries while walking, so a moved start or goal is followed.
    float repathInterval = 1.f;

    // False when no walkable point is near the destination or there is no mesh.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    bool isStopped = false;
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    void ResetPath();
    // Puts the agent on the mesh at the walkable point nearest `position`.
    bool Warp(Vec3 position);
    Vec3 velocity() const { return velocity_; }
    float remainingDistance() const;
    const std::vector<Vec3>& corners() const { return corners_; }
    // Path queries made so far (for tests and benchmarks).
    int pathQueries() const { return pathQueries_; }

    void OnStart() override;
    void OnTick() override;

private:
    bool Repath();

    Vec3 destination_{0.f};
    Vec3 velocity_{0.f};
    std::vector<Vec3> corners_;
    size_t next_ = 0;
    bool hasPath_ = false;
    float sinceRepath_ = 0.f;
    int pathQueries_ = 0;
};

}  // namespace eng
