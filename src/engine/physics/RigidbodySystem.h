#pragma once
// Steps the scene's rigid bodies inside its PhysicsWorld once per frame, before the ticks (after
// the world's own trigger pass): kinematic bodies take their objects' placement first, simulated
// ones give theirs back after the step. Joints are made here as their bodies arrive. Nothing is
// stepped while every body is kinematic, so an idle rig costs no simulation.
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
class Scene;

class RigidbodySystem final : public SceneSystem {
public:
    static constexpr float kFixedStep = 1.f / 60.f;
    static constexpr int kMaxSubSteps = 4;

    // The scene's system, added on first use; null when the scene has no PhysicsWorld.
    static RigidbodySystem* Of(Scene& scene);

    explicit RigidbodySystem(PhysicsWorld& world);
    ~RigidbodySystem() override;

    void BeforeTick(Scene&) override;
    size_t bodyCount() const { return bodies_.size(); }

private:
    friend class Rigidbody;
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Readd(Rigidbody& body);
    void UpdateJoints();

    PhysicsWorld& world_;
    std::vector<Rigidbody*> bodies_;
    struct Joint;
    std::vector<std::unique_ptr<Joint>> joints_;
};

}  // namespace eng
