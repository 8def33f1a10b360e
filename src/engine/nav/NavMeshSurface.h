#pragma once
// Builds the scene's navigation mesh when it is created (the scene's objects are all there by then,
// before any agent starts): the solid colliders on `walkableLayers` give the ground, those on
// `obstacleLayers` block it. Boxes count as boxes, spheres and capsules by their bounding boxes.
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class Scene;

class NavMeshSurface : public Component {
public:
    LayerMask walkableLayers = LayerMask::All();
    LayerMask obstacleLayers = LayerMask::None();
    float cellSize = 0.2f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;

    void OnCreate() override;
    // Gathers the scene's colliders and builds; also for a rebuild after the world changed.
    bool Build();
    // The triangles the scene's colliders give, as Build uses them.
    static NavMeshGeometry Gather(const Scene& scene, LayerMask walkable, LayerMask obstacles);
};

}  // namespace eng
