/*
 * Gives each enabled component a Bullet box body and carries poses between the two. Enabling
 * reaches the system through Of, and Add creates the body and leaves its shape, mass and mode to
 * Readd, which SetKinematic also uses. Every frame BeforeTick makes joints whose two bodies exist,
 * places kinematic bodies, steps Bullet, then writes simulated poses back. The component owns its
 * body while the system lists it by raw pointer, so Remove must run before either goes away.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodySystem.h"

namespace eng {

namespace {

// Bodies are their own group and leave it out of their mask, so limbs never push each other.
constexpr int kBodyGroup = 1 << 6;
constexpr int kBodyMask = btBroadphaseProxy::AllFilter & ~kBodyGroup;

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
// Bullet takes x, y, z, w but this constructor takes w first, so the order changes here.
Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace

// The body keeps a raw pointer to the shape; members die in reverse order, so declaring the shape
// first makes it outlive the body.
struct Rigidbody::Body {
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btRigidBody> body;
    Vec3 shapeOffset{0.f};  // world-scaled centre in the object's rotated frame
};

// The constraint refers to both Bullet bodies, so it has to leave the world before either is
// freed; Remove sees to that.
struct RigidbodySystem::Joint {
    Ref<CharacterJoint> joint;
    Rigidbody* a = nullptr;
    Rigidbody* b = nullptr;
    std::unique_ptr<btPoint2PointConstraint> constraint;
};

// Defined here because the unique_ptr to Body needs the complete type.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() {
    if (system_) system_->Remove(*this);
}

bool Rigidbody::inWorld() const {
    return body_ != nullptr;
}

void Rigidbody::OnEnable() {
    if (body_) return;
    RigidbodySystem* system = RigidbodySystem::Of(scene());
    if (!system) {
        Log::Warning("rigid body on '{}' does nothing: the scene has no PhysicsWorld", gameObject().name());
        return;
    }
    system->Add(*this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->Remove(*this);
}
void Rigidbody::OnDestroy() {
    if (system_) system_->Remove(*this);
}

// Without a body only the flag changes, and Add applies it later. With one, Readd zeroes the
// velocity, so an impulse meant to throw a limb must follow the switch to simulated.
void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (system_ && body_) system_->Readd(*this);
}

void Rigidbody::AddImpulse(Vec3 impulse) {
    if (kinematic_ || !body_) return;
    body_->body->activate(true);
    body_->body->applyCentralImpulse(ToBt(impulse));
}

Vec3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->body->getLinearVelocity()) : Vec3(0.f);
}

RigidbodySystem* RigidbodySystem::Of(Scene& scene) {
    if (auto* s = scene.GetSystem<RigidbodySystem>()) return s;
    PhysicsWorld* world = scene.GetSystem<PhysicsWorld>();
    if (!world) return nullptr;
    return scene.AddSystem(std::make_unique<RigidbodySystem>(*world));
}

RigidbodySystem::RigidbodySystem(PhysicsWorld& world) : world_(world) {
    detail::BulletWorldOf(world_).setGravity(btVector3(0.f, -9.81f, 0.f));
}

// The scene has removed every body by now and its PhysicsWorld, added earlier, is already gone:
// only loose ends are cut here, without touching Bullet.
RigidbodySystem::~RigidbodySystem() {
    joints_.clear();
    for (Rigidbody* r : bodies_) {
        r->body_.reset();
        // A null system_ stops the component's destructor from calling Remove on a system that is
        // gone.
        r->system_ = nullptr;
    }
}

namespace {
// The body's origin is the box centre, not the object's: an unrotated object at (0, 2, 0) with
// offset (0, 0.5, 0) puts it at (0, 2.5, 0).
void Place(Rigidbody& r, btRigidBody& body, Vec3 offset) {
    const Transform& t = r.transform();
    body.setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(t.position() + t.rotation() * offset)));
    body.setInterpolationWorldTransform(body.getWorldTransform());
}
}  // namespace

void RigidbodySystem::Add(Rigidbody& r) {
    auto b = std::make_unique<Rigidbody::Body>();
    // Mass 1 and the null shape are placeholders that Readd replaces. With no motion state, poses
    // are written to and read from the body directly.
    b->body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1.f, nullptr, nullptr, btVector3(0.f, 0.f, 0.f)));
    // A body at rest stays simulated, so it still falls when its support moves away.
    b->body->setActivationState(DISABLE_DEACTIVATION);
    r.body_ = std::move(b);
    r.system_ = this;
    bodies_.push_back(&r);
    Readd(r);
    // Joints are made on the next step, when the partner may have arrived too.
}

// Takes the body out of the world before changing shape, flags or mass, then adds it again. The
// btRigidBody itself is kept, so joints that refer to it stay valid.
void RigidbodySystem::Readd(Rigidbody& r) {
    auto& bt = detail::BulletWorldOf(world_);
    btRigidBody& body = *r.body_->body;
    if (body.isInWorld()) bt.removeRigidBody(&body);
    // The shape is taken afresh, so a size changed since the body came takes effect here.
    const Vec3 scale = glm::abs(r.transform().lossyScale());
    r.body_->shapeOffset = r.center * scale;
    // Bullet wants half extents: size 0.2 at scale 3 gives 0.3. The floor keeps a flat box from
    // having zero thickness.
    r.body_->shape = std::make_unique<btBoxShape>(ToBt(glm::max(r.size * scale * 0.5f, Vec3(1e-3f))));
    body.setCollisionShape(r.body_->shape.get());
    body.setDamping(r.drag, r.angularDrag);
    // Bullet treats zero mass as immovable, so a simulated body gets at least 0.001.
    const float mass = std::max(r.mass, 1e-3f);
    if (r.kinematic_) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0.f, 0.f, 0.f);
        r.body_->shape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    body.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    body.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    body.updateInertiaTensor();
    Place(r, body, r.body_->shapeOffset);
    // Comes after the mass is set, because on adding a simulated body Bullet works out its gravity
    // force from that mass.
    bt.addRigidBody(&body, kBodyGroup, kBodyMask);
}

// Joints go first, while both their bodies still exist. Clearing system_ makes the later OnDestroy
// and destructor calls do nothing.
void RigidbodySystem::Remove(Rigidbody& r) {
    auto& bt = detail::BulletWorldOf(world_);
    for (auto it = joints_.begin(); it != joints_.end();) {
        if ((*it)->a == &r || (*it)->b == &r) {
            bt.removeConstraint((*it)->constraint.get());
            it = joints_.erase(it);
        } else {
            ++it;
        }
    }
    if (r.body_) bt.removeRigidBody(r.body_->body.get());
    r.body_.reset();
    r.system_ = nullptr;
    std::erase(bodies_, &r);
}

void RigidbodySystem::UpdateJoints() {
    auto& bt = detail::BulletWorldOf(world_);
    for (Rigidbody* r : bodies_) {
        for (CharacterJoint* j : r->gameObject().GetComponents<CharacterJoint>()) {
            Rigidbody* other = j->connectedBody.get();
            // A partner without a body is skipped and tried again next frame.
            if (!other || !other->body_ || other == r) continue;
            const bool known = std::any_of(joints_.begin(), joints_.end(), [&](const auto& x) {
                return x->joint.get() == j && x->b == other;
            });
            if (known) continue;
            // Both pivots name the same world point: the anchor where the two bodies stand now.
            const Vec3 world = r->transform().TransformPoint(j->anchor);
            // Pivots are relative to the box centre: with an unrotated body at (0, 1, 0), an
            // anchor at (0, 1.5, 0) becomes (0, 0.5, 0).
            auto local = [](Rigidbody& body, Vec3 p) {
                return body.body_->body->getWorldTransform().inverse() * ToBt(p);
            };
            auto joint = std::make_unique<Joint>();
            joint->joint = j;
            joint->a = r;
            joint->b = other;
            joint->constraint = std::make_unique<btPoint2PointConstraint>(
                *r->body_->body, *other->body_->body, local(*r, world), local(*other, world));
            bt.addConstraint(joint->constraint.get(), true);
            joints_.push_back(std::move(joint));
        }
    }
}

void RigidbodySystem::BeforeTick(Scene&) {
    UpdateJoints();
    bool simulating = false;
    for (Rigidbody* r : bodies_) {
        if (r->kinematic_) {
            Place(*r, *r->body_->body, r->body_->shapeOffset);
        } else {
            simulating = true;
        }
    }
    const float dt = Time::deltaTime();
    if (!simulating || dt <= 0.f) return;
    // A 0.05 s frame runs about three 1/60 s steps. Past four steps, about 0.067 s, the excess
    // time is dropped, so bodies slow down rather than stall the frame.
    detail::BulletWorldOf(world_).stepSimulation(dt, kMaxSubSteps, kFixedStep);
    for (Rigidbody* r : bodies_) {
        if (r->kinematic_) continue;
        const btTransform& t = r->body_->body->getWorldTransform();
        const Quat rot = FromBt(t.getRotation());
        r->transform().SetRotation(rot);
        // Undoes the offset added by Place, using the new rotation: a centre at (0, 2.5, 0) with
        // offset (0, 0.5, 0) returns the object to (0, 2, 0).
        r->transform().SetPosition(FromBt(t.getOrigin()) - rot * r->body_->shapeOffset);
    }
}

}  // namespace eng
