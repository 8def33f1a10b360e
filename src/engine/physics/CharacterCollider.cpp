#include "engine/physics/CharacterCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Solid colliders on the mask, other than the mover itself; rigid bodies (limbs) never block.
bool Blocks(const btCollisionObject* o, const btCollisionObject* self, LayerMask mask) {
    if (!o || o == self) return false;
    const auto* body = static_cast<const detail::ColliderBody*>(o->getUserPointer());
    if (!body || !body->collider || body->collider->isTrigger) return false;
    return mask.Contains(body->collider->layer());
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    LayerMask mask;
    btVector3 direction;

    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* s, LayerMask m)
        : ClosestConvexResultCallback(from, to), self(s), mask(m), direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the move runs along or away from (the ground under a walk, a wall beside a fall)
        // does not stop it.
        if (n.dot(direction) > -0.05f) return 1.f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    const btCollisionObject* self;
    LayerMask mask;
    float walkable;
    Vec3 push{0.f};
    bool any = false;

    PenetrationCallback(const btCollisionObject* p, const btCollisionObject* s, LayerMask m, float w)
        : probe(p), self(s), mask(m), walkable(w) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = cp.getDistance();
        if (depth >= -1e-4f) return 0.f;
        // The manifold's normal points from the second object to the first.
        Vec3 n = FromBt(cp.m_normalWorldOnB);
        if (a->getCollisionObject() != probe) n = -n;
        // Only ground lifts the capsule; off an edge or a wall it is pushed sideways, so resting
        // against a ledge never ratchets it up the ledge.
        if (n.y < walkable) {
            n.y = 0.f;
            if (glm::length(n) < 1e-4f) return 0.f;
            n = glm::normalize(n);
        }
        const Vec3 step = n * -depth;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(step[i]) > std::abs(push[i])) push[i] = step[i];
        }
        any = true;
        return 0.f;
    }
};

}  // namespace

struct CharacterCollider::Sweep {
    btDiscreteDynamicsWorld& world;
    btCapsuleShape shape;
    const btCollisionObject* self;
    LayerMask mask;
    float walkable;

    // Fraction of the way from `from` to `to` that is free, with the normal of what stops it.
    float Cast(Vec3 from, Vec3 to, Vec3& normal) {
        if (glm::length(to - from) < 1e-7f) return 1.f;
        SweepCallback cb(ToBt(from), ToBt(to), self, mask);
        const btTransform a(btQuaternion::getIdentity(), ToBt(from));
        const btTransform b(btQuaternion::getIdentity(), ToBt(to));
        world.convexSweepTest(&shape, a, b, cb, 0.f);
        if (!cb.hasHit()) return 1.f;
        normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
        return static_cast<float>(cb.m_closestHitFraction);
    }

    // Pushes the capsule out of anything it starts inside (after a teleport or a moved wall).
    Vec3 Depenetrate(Vec3 at) {
        for (int i = 0; i < 4; ++i) {
            btCollisionObject probe;
            probe.setCollisionShape(&shape);
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
            PenetrationCallback cb(&probe, self, mask, walkable);
            world.contactTest(&probe, cb);
            if (!cb.any) break;
            at += cb.push;
        }
        return at;
    }
};

float CharacterCollider::WorldRadius() const {
    const Vec3 s = glm::abs(transform().lossyScale());
    return std::abs(radius) * std::max(s.x, s.z);
}

float CharacterCollider::WorldHalfSegment() const {
    const float r = WorldRadius();
    const float h = std::abs(height) * std::abs(transform().lossyScale().y);
    return std::max(h * 0.5f - r, 0.f);
}

ColliderShape CharacterCollider::WorldShape(Vec3 lossyScale) const {
    const Vec3 s = glm::abs(lossyScale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = 1;
    shape.radius = std::abs(radius) * std::max(s.x, s.z);
    shape.height = std::max(std::abs(height) * s.y, 2.f * shape.radius);
    return shape;
}

uint32_t CharacterCollider::Move(Vec3 displacement) {
    velocity = Vec3(0.f);
    if (!inWorld()) return collisionFlags = None;
    const bool finite =
        std::isfinite(displacement.x) && std::isfinite(displacement.y) && std::isfinite(displacement.z);
    if (!finite) return collisionFlags;
    PhysicsWorld* physics = scene().GetSystem<PhysicsWorld>();
    detail::ColliderBody* body = detail::BodyOf(*this);
    if (!physics || !body) return collisionFlags = None;
    physics->SyncTransforms();

    const float r = std::max(WorldRadius(), 1e-3f);
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));
    Sweep sweep{detail::BulletWorldOf(*physics), btCapsuleShape(r, 2.f * WorldHalfSegment()), &body->object,
                collisionMask, walkable};
    const Vec3 offset = transform().rotation() * (center * transform().lossyScale());
    const Vec3 start = transform().position() + offset;
    const float skin = std::max(skinWidth, 0.f);

    const Vec3 clear = sweep.Depenetrate(start);
    const Vec3 horizontal{displacement.x, 0.f, displacement.z};
    const bool walking = glm::length(horizontal) > 1e-6f;
    const float stepHeight = walking ? std::max(stepOffset, 0.f) : 0.f;

    // One try at the move, rising by `step` first to walk onto a ledge; false when it came down on
    // something too steep to stand on (the step led nowhere).
    auto attempt = [&](float step, Vec3& pos, uint32_t& flags) {
        pos = clear;
        flags = None;
        Vec3 normal{0.f};
        bool steep = false;

        // Up: the rise asked for, plus the step.
        const float rise = std::max(displacement.y, 0.f);
        float stepped = 0.f;
        if (rise + step > 0.f) {
            const float up = rise + step;
            const float f = sweep.Cast(pos, pos + kUp * up, normal);
            const float travel = f < 1.f ? std::max(up * f - skin, 0.f) : up;
            pos.y += travel;
            if (f < 1.f && travel < rise) flags |= Above;
            stepped = std::max(travel - rise, 0.f);
        }

        // Across: slide along what is hit, a few times round a corner.
        Vec3 left = horizontal;
        for (int i = 0; i < 4 && glm::length(left) > 1e-6f; ++i) {
            const float f = sweep.Cast(pos, pos + left, normal);
            if (f >= 1.f) {
                pos += left;
                break;
            }
            const float length = glm::length(left);
            pos += left / length * std::max(length * f - skin, 0.f);
            if (normal.y >= walkable) {
                flags |= Below;
            } else if (normal.y < -0.7f) {
                flags |= Above;
            } else {
                flags |= Sides;
            }
            // A slope too steep to walk is a wall: slide across it, never up it.
            if (normal.y < walkable) {
                normal.y = 0.f;
                if (glm::length(normal) < 1e-4f) break;
                normal = glm::normalize(normal);
            }
            Vec3 rest = left * (1.f - f);
            rest -= normal * glm::dot(rest, normal);
            if (glm::dot(rest, horizontal) <= 0.f) break;
            left = rest;
        }

        // Down: back over the step, the fall asked for, and a little more to find the ground.
        const float fall = std::max(-displacement.y, 0.f);
        const float probe = 2.f * skin + 1e-3f;
        const float down = stepped + fall + probe;
        const float f = sweep.Cast(pos, pos - kUp * down, normal);
        if (f < 1.f) {
            pos.y -= std::max(down * f - skin, 0.f);
            if (normal.y >= walkable) {
                flags |= Below;
            } else {
                flags |= Sides;
                steep = true;
            }
        } else {
            pos.y -= stepped + fall;
        }
        return !steep;
    };

    Vec3 pos;
    uint32_t flags = None;
    if (!attempt(stepHeight, pos, flags) && stepHeight > 0.f) attempt(0.f, pos, flags);

    transform().SetPosition(pos - offset);
    const float dt = Time::deltaTime();
    if (dt > 0.f) velocity = (pos - start) / dt;
    return collisionFlags = flags;
}

}  // namespace eng
