#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/ShapeRaycast.h"

namespace eng {

namespace {

using detail::ColliderBody;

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

bool Wanted(const ColliderBody* b, LayerMask mask, QueryTriggers triggers) {
    if (!b || !b->collider) return false;
    if (triggers == QueryTriggers::Ignore && b->collider->isTrigger) return false;
    return mask.Contains(b->collider->layer());
}

// Any contact point at or inside touching distance.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0.f) touching = true;
        return 0.f;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<ColliderBody*>& found;
    OverlapCallback(const btCollisionObject* p, LayerMask m, QueryTriggers t, std::vector<ColliderBody*>& out)
        : probe(p), mask(m), triggers(t), found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0.f) return 0.f;
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        if (ColliderBody* body = BodyOf(other)) {
            if (std::find(found.begin(), found.end(), body) == found.end()) found.push_back(body);
        }
        return 0.f;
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
        const Quat inv = glm::inverse(body->rotation);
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

using PairKey = std::pair<uint64_t, uint64_t>;
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
    }
};

struct TouchingPair {
    Ref<Collider> a;
    Ref<Collider> b;
};

struct TriggerEvent {
    Ref<Collider> a;
    Ref<Collider> b;
    bool enter;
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
    std::vector<ColliderBody*> scratch;

    void SyncAll() {
        for (auto& b : bodies) {
            if (b->Sync()) world.updateSingleAabb(&b->object);
        }
    }

    bool Touching(ColliderBody& a, ColliderBody& b) {
        TouchCallback cb;
        world.contactPairTest(&a.object, &b.object, cb);
        return cb.touching;
    }

    void Query(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
               std::vector<ColliderBody*>& out) {
        out.clear();
        if (!Finite(center) || !std::isfinite(radius) || radius < 0.f) return;
        SyncAll();
        btSphereShape sphere(std::max(radius, kMinShapeExtent));
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        OverlapCallback cb(&probe, mask, triggers, out);
        world.contactTest(&probe, cb);
        std::sort(out.begin(), out.end(),
                  [](const ColliderBody* x, const ColliderBody* y) { return x->id < y->id; });
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

btDiscreteDynamicsWorld& detail::BulletWorldOf(PhysicsWorld& world) {
    return world.impl_->world;
}

PhysicsWorld::~PhysicsWorld() {
    // The scene tears objects down before its systems, but a collider must never keep a dangling world.
    for (auto& b : impl_->bodies) {
        impl_->world.removeCollisionObject(&b->object);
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
    // Kept active so the world never puts a collider to sleep and skips its updates.
    body->object.setActivationState(DISABLE_DEACTIVATION);
    body->Sync();
    body->EnsureShape();
    // The dynamics world would file a plain object as static and never pair it with another.
    impl_->world.addCollisionObject(&body->object, btBroadphaseProxy::DefaultFilter,
                                    btBroadphaseProxy::AllFilter);
    impl_->world.updateSingleAabb(&body->object);
    c.world_ = this;
    c.body_ = body.get();
    impl_->bodies.push_back(std::move(body));
}

void PhysicsWorld::Remove(Collider& c, bool notify) {
    ColliderBody* body = c.body_;
    c.world_ = nullptr;
    c.body_ = nullptr;
    if (!body) return;
    const uint64_t id = body->id;
    std::vector<std::pair<PairKey, TouchingPair>> ended;
    for (auto it = impl_->touching.begin(); it != impl_->touching.end();) {
        if (it->first.first == id || it->first.second == id) {
            ended.emplace_back(it->first, std::move(it->second));
            it = impl_->touching.erase(it);
        } else {
            ++it;
        }
    }
    if (notify) {
        std::sort(ended.begin(), ended.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [key, pair] : ended) impl_->events.push_back({pair.a, pair.b, false});
    }
    impl_->world.removeCollisionObject(&body->object);
    auto& bodies = impl_->bodies;
    const size_t i = body->index;
    std::swap(bodies[i], bodies.back());
    bodies[i]->index = i;
    bodies.pop_back();
    if (notify) DeliverEvents();
}

void PhysicsWorld::BeforeTick(Scene&) {
    SyncTransforms();
    UpdateTriggers();
    DeliverEvents();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
}

void PhysicsWorld::UpdateTriggers() {
    Impl& m = *impl_;
    m.broadphase.calculateOverlappingPairs(&m.dispatcher);
    btBroadphasePairArray& pairs = m.broadphase.getOverlappingPairCache()->getOverlappingPairArray();

    std::unordered_map<PairKey, TouchingPair, PairKeyHash> now;
    for (int i = 0; i < pairs.size(); ++i) {
        ColliderBody* a = BodyOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject));
        ColliderBody* b = BodyOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
        if (!a || !b) continue;
        if (!a->collider->isTrigger && !b->collider->isTrigger) continue;
        if (&a->collider->gameObject() == &b->collider->gameObject()) continue;
        if (a->id > b->id) std::swap(a, b);
        if (!m.Touching(*a, *b)) continue;
        now.emplace(PairKey{a->id, b->id}, TouchingPair{a->collider, b->collider});
    }
    // Enter and exit events go out in join order of the pairs' colliders, for repeatable runs.
    std::vector<std::pair<PairKey, TriggerEvent>> changes;
    for (auto& [key, pair] : now) {
        if (!m.touching.count(key)) changes.push_back({key, {pair.a, pair.b, true}});
    }
    for (auto& [key, pair] : m.touching) {
        if (!now.count(key)) changes.push_back({key, {pair.a, pair.b, false}});
    }
    std::sort(changes.begin(), changes.end(), [](const auto& x, const auto& y) {
        if (x.second.enter != y.second.enter) return !x.second.enter;  // exits first
        return x.first < y.first;
    });
    m.touching = std::move(now);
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
    impl_->SyncAll();
    RayCandidates cb(ray.origin, dir, distance, mask, triggers);
    impl_->broadphase.rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * distance), cb);
    if (!cb.best) return false;
    hit.collider = cb.best->collider;
    hit.distance = cb.bestDistance;
    hit.point = ray.origin + dir * cb.bestDistance;
    hit.normal = cb.bestNormal;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    impl_->Query(center, radius, mask, triggers, impl_->scratch);
    std::vector<Collider*> out;
    out.reserve(impl_->scratch.size());
    for (ColliderBody* b : impl_->scratch) out.push_back(b->collider);
    return out;
}

int PhysicsWorld::OverlapSphereNonAlloc(Vec3 center, float radius, Collider** buffer, int capacity,
                                        LayerMask mask, QueryTriggers triggers) {
    if (!buffer || capacity <= 0) return 0;
    impl_->Query(center, radius, mask, triggers, impl_->scratch);
    const int n = std::min(capacity, static_cast<int>(impl_->scratch.size()));
    for (int i = 0; i < n; ++i) buffer[i] = impl_->scratch[i]->collider;
    return n;
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::touchingPairCount() const {
    return impl_->touching.size();
}

}  // namespace eng
