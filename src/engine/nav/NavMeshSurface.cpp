/*
 * Feeds the navigation mesh with one box for each enabled solid collider, characters aside, of the
 * active objects on the two masks. Build passes these boxes and its own settings to the mesh in
 * NavigationWorld, replacing what was there.
 */
#include "engine/nav/NavMeshSurface.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/CharacterCollider.h"
#include "engine/physics/Collider.h"

namespace eng {

NavMeshGeometry NavMeshSurface::Gather(const Scene& scene, LayerMask walkable, LayerMask obstacles) {
    NavMeshGeometry g;
    for (const auto& object : scene.objects()) {
        if (!object->alive() || !object->activeInHierarchy()) continue;
        // A layer on both masks counts as ground.
        const bool ground = walkable.Contains(object->layer());
        if (!ground && !obstacles.Contains(object->layer())) continue;
        for (const Collider* c : object->GetComponents<Collider>()) {
            // Characters move; they are not part of the world's shape.
            if (!c->enabled() || c->isTrigger || dynamic_cast<const CharacterCollider*>(c)) continue;
            const Transform& t = object->transform();
            const Vec3 scale = t.lossyScale();
            const ColliderShape shape = c->WorldShape(scale);
            Vec3 half = shape.halfExtents;
            if (shape.kind == ColliderShape::Kind::Sphere) half = Vec3(shape.radius);
            if (shape.kind == ColliderShape::Kind::Capsule) {
                half = Vec3(shape.radius);
                // A capsule of radius 0.5 and height 2 along Y gets half extents 0.5, 1, 0.5.
                half[shape.axis] = shape.height * 0.5f;
            }
            // The matrix carries no scale because WorldShape has already put it into the half
            // extents; the centre is scaled separately, before the rotation.
            const Mat4 m = glm::translate(Mat4(1.f), t.position() + t.rotation() * (c->center * scale)) *
                           glm::mat4_cast(t.rotation());
            g.AddBox(m, half, ground);
        }
    }
    return g;
}

void NavMeshSurface::OnCreate() {
    Build();
}

// cellHeight keeps its default, there being no field for it here.
bool NavMeshSurface::Build() {
    NavMeshBuildSettings s;
    s.cellSize = cellSize;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    return NavigationWorld::Of(scene()).mesh.Build(Gather(scene(), walkableLayers, obstacleLayers), s);
}

}  // namespace eng
