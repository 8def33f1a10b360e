#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <random>
#include <unordered_map>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/ShapeRaycast.h"

namespace eng {

namespace {

using detail::ColliderBody;
using detail::kNotListed;
using detail::List;
using detail::Unlist;

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

using detail::kMinShapeExtent;

ColliderBody* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<ColliderBody*>(o->getUserPointer()) : nullptr;
}

// The layer kept with the body is checked first: most candidates of a crowded query are turned
// away without reading their collider.
bool Wanted(const ColliderBody* b, LayerMask mask, QueryTriggers triggers) {
    if (!b || !b->collider || !mask.Contains(b->layer)) return false;
    return triggers != QueryTriggers::Ignore || !b->collider->isTrigger;
}

// A query's find with its join order beside it, so sorting reads no body.
struct Found {
    uint64_t id;
    ColliderBody* body;
};

// Any contact point at or inside touching distance.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0.f) touching = true;
        return 0.f;
    }
};

// The colliders on the mask that a sphere overlaps, tested exactly on each shape.
struct SphereCandidates : btBroadphaseAabbCallback {
    Vec3 center;
    float radius;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Found>& found;
    SphereCandidates(Vec3 c, float r, LayerMask m, QueryTriggers t, std::vector<Found>& out)
        : center(c), radius(r), mask(m), triggers(t), found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        ColliderBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!Wanted(body, mask, triggers)) return true;
        const Vec3 local = body->inverseRotation * (center - body->position);
        if (detail::SphereTouchesShape(body->shapeDesc, local, radius)) found.push_back({body->id, body});
        return true;
    }
};

// Collects the nearest exact hit among the broadphase's candidates along a ray.
struct RayCandidates : btBroadphaseRayCallback {
    Vec3 origin, direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggers triggers;
    ColliderBody* best = nullptr;
    float bestDistance;
    Vec3 bestNormal{0.f};

    RayCandidates(Vec3 o, Vec3 d, float maxD, LayerMask m, QueryTriggers t)
        : origin(o), direction(d), maxDistance(maxD), mask(m), triggers(t), bestDistance(maxD) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.f / d[i]);
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        m_lambda_max = maxD;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        ColliderBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!Wanted(body, mask, triggers)) return true;
        const Quat& inv = body->inverseRotation;
        float distance;
        Vec3 normal;
        if (!detail::RaycastShape(body->shapeDesc, inv * (origin - body->position), inv * direction,
                                  bestDistance, distance, normal)) {
            return true;
        }
        // Equal distances go to the collider that joined first, so a tie does not hang on tree order.
        if (best && distance == bestDistance && body->id > best->id) return true;
        best = body;
        bestDistance = distance;
        bestNormal = body->rotation * normal;
        return true;
    }
};

// The nearest wanted collider a swept sphere meets.
struct SweepCandidates : btCollisionWorld::ClosestConvexResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    SweepCandidates(const btVector3& from, const btVector3& to, LayerMask m, QueryTriggers t)
        : ClosestConvexResultCallback(from, to), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
};

using PairKey = std::pair<uint64_t, uint64_t>;
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
    }
};

PairKey KeyOf(const ColliderBody& a, const ColliderBody& b) {
    return a.id < b.id ? PairKey{a.id, b.id} : PairKey{b.id, a.id};
}

struct TouchingPair {
    Ref<Collider> a;  // the one that joined first
    Ref<Collider> b;
};

struct TriggerEvent {
    Ref<Collider> a;
    Ref<Collider> b;
    bool enter;
};

// Colliders never move by themselves, so Bullet treats them as fixed and never pairs two of them:
// their group is masked out of their own mask. Bodies of other groups (those that move by
// themselves) still pair with them, and queries of the default group still find them.
constexpr int kColliderGroup = btBroadphaseProxy::StaticFilter;
constexpr int kColliderMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

// A leaf deeper than this (for a tree of `leaves`) means the tree has lost its balance.
int DepthLimit(int leaves) {
    int log2 = 0;
    while ((1 << log2) < leaves) ++log2;
    return 2 * log2 + 16;
}

int DepthOf(const btDbvtNode* node) {
    int depth = 0;
    for (; node && node->parent; node = node->parent) ++depth;
    return depth;
}

// Up to this many triggers, a solid body's trigger check compares bounds with each of them.
constexpr size_t kFewTriggers = 64;

// The colliders whose broadphase bounds overlap a box.
struct BoundsCandidates : btBroadphaseAabbCallback {
    std::vector<ColliderBody*>& found;
    explicit BoundsCandidates(std::vector<ColliderBody*>& out) : found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (ColliderBody* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
            found.push_back(b);
        return true;
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderBody>> bodies;
    uint64_t nextId = 1;
    std::unordered_map<PairKey, TouchingPair, PairKeyHash> touching;
    std::deque<TriggerEvent> events;
    bool delivering = false;
    std::vector<Found> scratch;

    // Bodies whose transform (or anything else) changed since the last sync.
    std::vector<ColliderBody*> dirty;
    // Bodies that moved, joined or changed their trigger flag since the last trigger check.
    std::vector<ColliderBody*> toCheck;
    // Bodies that are triggers as of their last sync.
    std::vector<ColliderBody*> triggers;
    std::vector<ColliderBody*> joining;
    std::minstd_rand rng{20261224};

    Impl() {
        // Nothing here moves by itself, so no bounds are refreshed wholesale; each change
        // refreshes its own.
        world.setForceUpdateAllAabbs(false);
    }

    // Brings every dirty body up to date: one bounds update each, whatever number of changes
    // led to it. Bodies that joined since the last sync enter the broadphase here, together.
    void Sync() {
        if (dirty.empty()) return;
        joining.clear();
        for (ColliderBody* b : dirty) {
            b->dirtyIndex = kNotListed;
            const unsigned change = b->Sync();
            if (change & ColliderBody::Trigger) {
                if (b->isTrigger) {
                    List(triggers, *b, &ColliderBody::triggerIndex);
                } else {
                    Unlist(triggers, *b, &ColliderBody::triggerIndex);
                }
            }
            if (!b->inBroadphase) {
                joining.push_back(b);
                continue;
            }
            if (change & ColliderBody::Shape) {
                broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b->object.getBroadphaseHandle(),
                                                                          &dispatcher);
            }
            if (change & ColliderBody::Placement) world.updateSingleAabb(&b->object);
            if (change != ColliderBody::None) List(toCheck, *b, &ColliderBody::checkIndex);
        }
        dirty.clear();
        if (!joining.empty()) Join();
    }

    // Inserting into the tree in the order colliders arrive (a saved farm lists its plants row
    // by row) builds a chain instead of a tree, so a batch goes in in random order; a leaf that
    // still lands too deep has the trees rebuilt.
    void Join() {
        std::shuffle(joining.begin(), joining.end(), rng);
        bool unbalanced = false;
        for (ColliderBody* b : joining) {
            b->EnsureShape();
            world.addCollisionObject(&b->object, kColliderGroup, kColliderMask);
            b->inBroadphase = true;
            List(toCheck, *b, &ColliderBody::checkIndex);
            if (!unbalanced) {
                auto* proxy = static_cast<btDbvtProxy*>(b->object.getBroadphaseHandle());
                unbalanced = DepthOf(proxy->leaf) > DepthLimit(int(bodies.size()));
            }
        }
        joining.clear();
        if (unbalanced) broadphase.optimize();
    }

    bool Touching(ColliderBody& a, ColliderBody& b) {
        TouchCallback cb;
        world.contactPairTest(&a.object, &b.object, cb);
        return cb.touching;
    }

    void EndPair(ColliderBody& a, ColliderBody& b) {
        a.touching.erase(std::find(a.touching.begin(), a.touching.end(), &b));
        b.touching.erase(std::find(b.touching.begin(), b.touching.end(), &a));
    }

    void Query(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers, std::vector<Found>& out) {
        out.clear();
        if (!Finite(center) || !std::isfinite(radius) || radius < 0.f) return;
        Sync();
        const float r = std::max(radius, kMinShapeExtent);
        SphereCandidates cb(center, r, mask, triggers, out);
        broadphase.aabbTest(ToBt(center - Vec3(r)), ToBt(center + Vec3(r)), cb);
        std::sort(out.begin(), out.end(), [](const Found& x, const Found& y) { return x.id < y.id; });
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

btDiscreteDynamicsWorld& detail::BulletWorldOf(PhysicsWorld& world) {
    return world.impl_->world;
}

PhysicsWorld::~PhysicsWorld() {
    // The scene tears objects down before its systems, but a collider must never keep a dangling world.
    for (auto& b : impl_->bodies) {
        if (b->inBroadphase) impl_->world.removeCollisionObject(&b->object);
        b->collider->transform().RemoveWatcher(*b);
        b->collider->world_ = nullptr;
        b->collider->body_ = nullptr;
    }
    impl_->bodies.clear();
}

void PhysicsWorld::Add(Collider& c) {
    auto body = std::make_unique<ColliderBody>();
    body->collider = &c;
    body->id = impl_->nextId++;
    body->index = impl_->bodies.size();
    body->object.setUserPointer(body.get());
    body->object.setCollisionFlags(body->object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // Asleep, as Bullet keeps its fixed bodies: a simulation step then neither refreshes its bounds
    // (the sync does, when it moves) nor tests it against other sleepers.
    body->object.setActivationState(ISLAND_SLEEPING);
    // Read at the next sync (the next frame or query), so values set right after joining count.
    body->dirtyList = &impl_->dirty;
    body->MarkDirty();
    c.transform().AddWatcher(*body);
    c.world_ = this;
    c.body_ = body.get();
    impl_->bodies.push_back(std::move(body));
}

void PhysicsWorld::Remove(Collider& c, bool notify) {
    ColliderBody* body = c.body_;
    c.world_ = nullptr;
    c.body_ = nullptr;
    if (!body) return;
    Impl& m = *impl_;
    std::vector<std::pair<PairKey, TouchingPair>> ended;
    for (ColliderBody* other : body->touching) {
        const PairKey key = KeyOf(*body, *other);
        auto it = m.touching.find(key);
        ended.emplace_back(key, std::move(it->second));
        m.touching.erase(it);
        other->touching.erase(std::find(other->touching.begin(), other->touching.end(), body));
    }
    body->touching.clear();
    if (notify) {
        std::sort(ended.begin(), ended.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [key, pair] : ended) m.events.push_back({pair.a, pair.b, false});
    }
    c.transform().RemoveWatcher(*body);
    Unlist(m.dirty, *body, &ColliderBody::dirtyIndex);
    Unlist(m.toCheck, *body, &ColliderBody::checkIndex);
    Unlist(m.triggers, *body, &ColliderBody::triggerIndex);
    if (body->inBroadphase) m.world.removeCollisionObject(&body->object);
    auto& bodies = m.bodies;
    const size_t i = body->index;
    std::swap(bodies[i], bodies.back());
    bodies[i]->index = i;
    bodies.pop_back();
    if (notify) DeliverEvents();
}

void PhysicsWorld::BeforeTick(Scene&) {
    // A trigger switched off changes its contacts without moving; there are few triggers.
    for (ColliderBody* t : impl_->triggers) {
        if (!t->collider->isTrigger) t->MarkDirty();
    }
    impl_->Sync();
    UpdateTriggers();
    DeliverEvents();
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

// Only what changed since the last check can start or stop touching: each such body is tested
// against what its bounds overlap now and what it touched before.
void PhysicsWorld::UpdateTriggers() {
    Impl& m = *impl_;
    std::vector<std::pair<PairKey, TriggerEvent>> changes;
    std::vector<ColliderBody*> candidates;
    std::vector<ColliderBody*> checking;
    checking.swap(m.toCheck);
    for (ColliderBody* b : checking) b->checkIndex = kNotListed;
    for (ColliderBody* b : checking) {
        candidates.clear();
        // A solid body can only touch triggers. With few of them (the usual case: a farm's
        // thousands of plants and a handful of zones) their bounds are compared directly, instead
        // of walking the tree through every crowded neighbour.
        if (b->isTrigger || m.triggers.size() > kFewTriggers) {
            btVector3 lo, hi;
            m.broadphase.getAabb(b->object.getBroadphaseHandle(), lo, hi);
            BoundsCandidates cb(candidates);
            m.broadphase.aabbTest(lo, hi, cb);
        } else if (!m.triggers.empty()) {
            btVector3 lo, hi, tlo, thi;
            m.broadphase.getAabb(b->object.getBroadphaseHandle(), lo, hi);
            for (ColliderBody* t : m.triggers) {
                if (!t->inBroadphase) continue;
                m.broadphase.getAabb(t->object.getBroadphaseHandle(), tlo, thi);
                if (TestAabbAgainstAabb2(lo, hi, tlo, thi)) candidates.push_back(t);
            }
        }
        candidates.insert(candidates.end(), b->touching.begin(), b->touching.end());
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        for (ColliderBody* other : candidates) {
            if (other == b) continue;
            const PairKey key = KeyOf(*b, *other);
            const bool was = m.touching.count(key) != 0;
            const bool now = (b->isTrigger || other->isTrigger) &&
                             &b->collider->gameObject() != &other->collider->gameObject() &&
                             m.Touching(*b, *other);
            if (now == was) continue;
            ColliderBody* first = b->id < other->id ? b : other;
            ColliderBody* second = first == b ? other : b;
            if (now) {
                m.touching.emplace(key, TouchingPair{first->collider, second->collider});
                b->touching.push_back(other);
                other->touching.push_back(b);
            } else {
                m.touching.erase(key);
                m.EndPair(*b, *other);
            }
            changes.push_back({key, {first->collider, second->collider, now}});
        }
    }
    // Enter and exit events go out in join order of the pairs' colliders, for repeatable runs.
    std::sort(changes.begin(), changes.end(), [](const auto& x, const auto& y) {
        if (x.second.enter != y.second.enter) return !x.second.enter;  // exits first
        return x.first < y.first;
    });
    for (auto& [key, event] : changes) m.events.push_back(std::move(event));
}

namespace {
void Send(GameObject& target, Collider& other, bool enter) {
    std::vector<Ref<Component>> receivers;
    receivers.reserve(target.components().size());
    for (const auto& c : target.components()) {
        if (c->alive()) receivers.emplace_back(c.get());
    }
    const Ref<Collider> otherRef(&other);
    for (auto& ref : receivers) {
        Component* c = ref.get();
        if (!c) continue;
        if (!otherRef) return;
        if (enter) {
            c->OnTriggerEnter(other);
        } else {
            c->OnTriggerExit(other);
        }
    }
}
}  // namespace

void PhysicsWorld::DeliverEvents() {
    Impl& m = *impl_;
    if (m.delivering) return;
    m.delivering = true;
    while (!m.events.empty()) {
        TriggerEvent e = std::move(m.events.front());
        m.events.pop_front();
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        Send(a->gameObject(), *b, e.enter);
        if (!(a = e.a.get()) || !(b = e.b.get())) continue;
        Send(b->gameObject(), *a, e.enter);
    }
    m.delivering = false;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    hit = RaycastHit{};
    if (!Finite(ray.origin) || !Finite(ray.direction) || std::isnan(maxDistance) || maxDistance <= 0.f)
        return false;
    const float len = glm::length(ray.direction);
    if (!(len > 1e-8f)) return false;
    const Vec3 dir = ray.direction / len;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    impl_->Sync();
    RayCandidates cb(ray.origin, dir, distance, mask, triggers);
    impl_->broadphase.rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * distance), cb);
    if (!cb.best) return false;
    hit.collider = cb.best->collider;
    hit.distance = cb.bestDistance;
    hit.point = ray.origin + dir * cb.bestDistance;
    hit.normal = cb.bestNormal;
    return true;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              LayerMask mask, QueryTriggers triggers) {
    hit = RaycastHit{};
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || std::isnan(maxDistance) ||
        maxDistance <= 0.f)
        return false;
    if (!(radius > 0.f)) return Raycast(Ray{origin, direction}, hit, maxDistance, mask, triggers);
    const float len = glm::length(direction);
    if (!(len > 1e-8f)) return false;
    const Vec3 dir = direction / len;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    // A sweep that starts inside something reports it unreliably, so the start is tested exactly.
    impl_->Query(origin, radius, mask, triggers, impl_->scratch);
    if (!impl_->scratch.empty()) {
        ColliderBody* first = impl_->scratch.front().body;
        hit.collider = first->collider;
        hit.point = origin;
        hit.normal = -dir;
        return true;
    }
    const Vec3 to = origin + dir * distance;
    SweepCandidates cb(ToBt(origin), ToBt(to), mask, triggers);
    btSphereShape sphere(radius);
    impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                                 btTransform(btQuaternion::getIdentity(), ToBt(to)), cb, 0.f);
    if (!cb.hasHit()) return false;
    hit.collider = BodyOf(cb.m_hitCollisionObject)->collider;
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * distance;
    hit.point = Vec3(cb.m_hitPointWorld.x(), cb.m_hitPointWorld.y(), cb.m_hitPointWorld.z());
    const Vec3 n(cb.m_hitNormalWorld.x(), cb.m_hitNormalWorld.y(), cb.m_hitNormalWorld.z());
    hit.normal = glm::length(n) > 1e-6f ? glm::normalize(n) : -dir;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    impl_->Query(center, radius, mask, triggers, impl_->scratch);
    std::vector<Collider*> out;
    out.reserve(impl_->scratch.size());
    for (const Found& f : impl_->scratch) out.push_back(f.body->collider);
    return out;
}

int PhysicsWorld::OverlapSphereNonAlloc(Vec3 center, float radius, Collider** buffer, int capacity,
                                        LayerMask mask, QueryTriggers triggers) {
    if (!buffer || capacity <= 0) return 0;
    impl_->Query(center, radius, mask, triggers, impl_->scratch);
    const int n = std::min(capacity, static_cast<int>(impl_->scratch.size()));
    for (int i = 0; i < n; ++i) buffer[i] = impl_->scratch[i].body->collider;
    return n;
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::touchingPairCount() const {
    return impl_->touching.size();
}
size_t PhysicsWorld::broadphasePairCount() const {
    return static_cast<size_t>(impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}
int PhysicsWorld::treeDepth() const {
    const btDbvt* sets = impl_->broadphase.m_sets;
    return std::max(btDbvt::maxdepth(sets[0].m_root), btDbvt::maxdepth(sets[1].m_root));
}

}  // namespace eng
