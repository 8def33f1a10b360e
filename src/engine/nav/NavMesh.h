#pragma once
// A navigation mesh on Recast/Detour: the walkable surface of the world, less what stands on it,
// shrunk by the agents' radius. Built once from triangles (NavMeshSurface gathers them from the
// scene's colliders); then answers nearest-walkable-point and path queries. One per scene, reached
// through NavMesh::Current() (the scene's NavigationWorld).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

struct NavMeshBuildSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;  // degrees
};

// The input: triangles, each three indices into `vertices`; walkable ones carry ground, the others
// only block.
struct NavMeshGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<uint8_t> walkable;  // one per triangle
    void AddBox(const Mat4& boxToWorld, Vec3 halfExtents, bool isWalkable);
};

struct NavMeshHit {
    Vec3 position{0.f};
    float distance = 0.f;
    bool hit = false;
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh; false, with a log line, when nothing walkable came out of it.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    bool built() const { return query_ != nullptr; }
    int polygonCount() const { return polygons_; }
    const NavMeshBuildSettings& settings() const { return settings_; }

    // The walkable point nearest to `point` within `maxDistance` (straight-line), if any.
    bool SamplePosition(Vec3 point, NavMeshHit& hit, float maxDistance) const;
    // Corner points of the shortest path on the mesh, `from` first; false when either end is off the
    // mesh. A goal that cannot be reached gives the path to the reachable point nearest to it
    // (`complete` false).
    bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* complete = nullptr) const;
    // Moves from `from` toward `to` along the surface, stopping at the mesh's edge; the result is
    // always on the mesh (or `from` when `from` is off it).
    Vec3 MoveAlongSurface(Vec3 from, Vec3 to) const;
    // Whether the point lies on the mesh (within a small vertical tolerance).
    bool IsOnMesh(Vec3 point, float verticalTolerance = 0.5f) const;

    // The current scene's mesh, or null.
    static NavMesh* Current();

private:
    bool Nearest(Vec3 point, Vec3 extents, uint64_t& ref, Vec3& nearest) const;

    NavMeshBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    int polygons_ = 0;
};

}  // namespace eng
