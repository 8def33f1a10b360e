/*
 * Answers ray, point and sphere queries in the shape's own frame, one case per kind. RaycastShape
 * rejects origins that ShapeContains finds inside, hands the rest to the box, sphere or capsule
 * helper, then applies the distance limit and normalises. Each query raises sizes to the same
 * minimum, so all three agree on one solid. Outputs are written only on a hit.
 */
#include "engine/physics/ShapeRaycast.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {

namespace {

struct CapsuleFrame {
    float radius;
    float half;  // half length of the core segment
};

// The height includes both caps: radius 0.5 and height 2 leave a half of 0.5. A height under twice
// the radius gives 0, a plain sphere.
CapsuleFrame CapsuleOf(const ColliderShape& s) {
    const float r = std::max(s.radius, kMinShapeExtent);
    return {r, std::max(s.height * 0.5f - r, 0.f)};
}

// Ray against a sphere of radius r at c, from outside: nearest entry at t >= 0.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
    const Vec3 m = o - c;
    // Needs a unit d, since the quadratic's leading coefficient is taken as 1.
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc > 0.f && b > 0.f) return false;
    const float disc = b * b - cc;
    if (disc < 0.f) return false;
    // With o = (0, 0, -5), d = +z and r = 1 at the origin, b is -5, cc is 24 and t is 4.
    t = std::max(-b - std::sqrt(disc), 0.f);
    return true;
}

// Narrows [0, maxT] by each axis's pair of faces; the last axis to raise tNear is the face hit.
// With h = 1, o.x = -3 and d = +x, the x faces give 2 to 4, so t is 2 and n is -x.
bool RayBox(Vec3 o, Vec3 d, Vec3 h, float maxT, float& t, Vec3& n) {
    float tNear = 0.f, tFar = maxT;
    int axis = -1;
    float sign = 0.f;
    for (int i = 0; i < 3; ++i) {
        // A parallel ray never crosses these faces, so it must already run between them; this also
        // avoids dividing by zero.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        const float inv = 1.f / d[i];
        float t0 = (-h[i] - o[i]) * inv;
        float t1 = (h[i] - o[i]) * inv;
        float s = -1.f;  // entering through the -h face when moving in +d
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.f;
        }
        if (t0 > tNear) {
            tNear = t0;
            axis = i;
            sign = s;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    if (axis < 0) return false;  // the origin is inside
    t = tNear;
    n = Vec3(0.f);
    n[axis] = sign;
    return true;
}

bool RayCapsule(Vec3 o, Vec3 d, int axis, CapsuleFrame cap, float maxT, float& t, Vec3& n) {
    float best = maxT;
    bool hit = false;
    // The side: an infinite cylinder about the axis, kept where the hit lies along the core.
    Vec3 o2 = o, d2 = d;
    // Without its axis part d2 is no longer unit length, so this quadratic keeps its a term.
    o2[axis] = 0.f;
    d2[axis] = 0.f;
    const float a = glm::dot(d2, d2);
    // A ray along the axis can only meet the caps.
    if (a > 1e-12f) {
        const float b = glm::dot(o2, d2);
        const float c = glm::dot(o2, o2) - cap.radius * cap.radius;
        const float disc = b * b - a * c;
        if (disc >= 0.f) {
            const float ts = (-b - std::sqrt(disc)) / a;
            const float along = o[axis] + d[axis] * ts;
            if (ts >= 0.f && ts <= best && std::abs(along) <= cap.half) {
                best = ts;
                n = o2 + d2 * ts;
                hit = true;
            }
        }
    }
    // The two caps.
    for (float end : {-cap.half, cap.half}) {
        Vec3 c(0.f);
        c[axis] = end;
        float ts;
        if (RaySphere(o, d, c, cap.radius, ts) && ts <= best) {
            // With no core both ends are the same sphere and would reject the same half, so the
            // test below then lets every point through.
            const Vec3 p = o + d * ts;
            // Only the outer half of a cap is its surface; the inner half lies inside the side.
            if ((p[axis] - end) * (end < 0.f ? -1.f : 1.f) < 0.f && cap.half > 0.f) continue;
            best = ts;
            n = p - c;
            hit = true;
        }
    }
    if (!hit) return false;
    t = best;
    n = glm::normalize(n);
    return true;
}

}  // namespace

// Surface points count as inside, so a ray starting on the surface reports no hit.
bool ShapeContains(const ColliderShape& s, Vec3 p) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 h = glm::max(s.halfExtents, Vec3(kMinShapeExtent));
            return std::abs(p.x) <= h.x && std::abs(p.y) <= h.y && std::abs(p.z) <= h.z;
        }
        case ColliderShape::Kind::Sphere:
            return glm::length(p) <= std::max(s.radius, kMinShapeExtent);
        case ColliderShape::Kind::Capsule: {
            const CapsuleFrame cap = CapsuleOf(s);
            Vec3 q(0.f);  // the nearest point of the core segment
            q[s.axis] = std::clamp(p[s.axis], -cap.half, cap.half);
            return glm::length(p - q) <= cap.radius;
        }
    }
    return false;
}

// Compares the distance from c to a core (box, centre or segment) with r plus the shape's own
// radius. A centre inside a box clamps to itself, leaving a gap of zero.
bool SphereTouchesShape(const ColliderShape& s, Vec3 c, float r) {
    Vec3 q(0.f);  // the point of the shape's core nearest to c
    float reach = r;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 h = glm::max(s.halfExtents, Vec3(kMinShapeExtent));
            q = glm::clamp(c, -h, h);
            break;
        }
        case ColliderShape::Kind::Sphere:
            reach += std::max(s.radius, kMinShapeExtent);
            break;
        case ColliderShape::Kind::Capsule: {
            const CapsuleFrame cap = CapsuleOf(s);
            q[s.axis] = std::clamp(c[s.axis], -cap.half, cap.half);
            reach += cap.radius;
            break;
        }
    }
    const Vec3 gap = c - q;
    return glm::dot(gap, gap) <= reach * reach;
}

bool RaycastShape(const ColliderShape& s, Vec3 o, Vec3 d, float maxDistance, float& distance, Vec3& normal) {
    if (ShapeContains(s, o)) return false;
    float t = 0.f;
    Vec3 n(0.f);
    bool hit = false;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            hit = RayBox(o, d, glm::max(s.halfExtents, Vec3(kMinShapeExtent)), maxDistance, t, n);
            break;
        case ColliderShape::Kind::Sphere:
            hit = RaySphere(o, d, Vec3(0.f), std::max(s.radius, kMinShapeExtent), t);
            // The sphere is centred on the origin, so the hit point doubles as the normal; after a
            // miss it is discarded.
            n = o + d * t;
            break;
        case ColliderShape::Kind::Capsule:
            hit = RayCapsule(o, d, s.axis, CapsuleOf(s), maxDistance, t, n);
            break;
    }
    // RaySphere takes no limit, so this is where a distant sphere is dropped.
    if (!hit || t > maxDistance) return false;
    const float len = glm::length(n);
    distance = t;
    normal = len > 0.f ? n / len : -d;
    return true;
}

}  // namespace eng::detail
