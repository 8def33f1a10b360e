/*
 * Turns boxes into triangles, the triangles into a single Detour tile by way of Recast, and
 * answers walking queries on that tile. Build frees the old mesh first and sets query_ last, so a
 * non-null query_ is the sign that the mesh can be used, and built() and Nearest go by it. The
 * queries snap their points to a polygon through Nearest before they ask Detour for more. The
 * shared filter_ lets through just the polygons Build has flagged as walkable.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationWorld.h"

namespace eng {

namespace {

constexpr unsigned short kWalkFlag = 1;
// Longest run of polygons a path may cross. A longer one is cut here, and CalculatePath then ends
// it in the last polygon kept and reports it incomplete.
constexpr int kMaxPathPolys = 512;
// Nodes a path search may open. When they run out, Detour returns the way to the best polygon
// found so far.
constexpr int kMaxNodes = 4096;

template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    ~Owned() { Free(p); }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

}  // namespace

// The bits of a corner's index pick its signs: 5 is binary 101, so corner 5 lies at +x, -y, +z.
// The matrix must not mirror, or the winding turns inside out and the top face no longer counts as
// facing up.
void NavMeshGeometry::AddBox(const Mat4& boxToWorld, Vec3 h, bool isWalkable) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        vertices.push_back(Vec3(boxToWorld * Vec4(local, 1.f)));
    }
    // Counter-clockwise seen from outside, as Recast takes a triangle's up side.
    static constexpr int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3},   // +y
                                          {0, 1, 5}, {0, 5, 4},   // -y
                                          {1, 3, 7}, {1, 7, 5},   // +x
                                          {0, 4, 6}, {0, 6, 2},   // -x
                                          {4, 5, 7}, {4, 7, 6},   // +z
                                          {0, 2, 3}, {0, 3, 1}};  // -z
    for (const auto& f : kFaces) {
        for (int k : f) triangles.push_back(base + k);
        walkable.push_back(isWalkable ? 1 : 0);
    }
}

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkFlag);
    filter_->setExcludeFlags(0);
}

// The query points into the mesh, so it goes first. Defined here because the unique_ptr needs the
// full dtQueryFilter type, which the header only declares.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Looks the system up without adding one, and gives null for a mesh that is not built, so callers
// need a single check.
NavMesh* NavMesh::Current() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    auto* world = scene->GetSystem<NavigationWorld>();
    return world && world->mesh.built() ? &world->mesh : nullptr;
}

bool NavMesh::Build(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    polygons_ = 0;
    settings_ = s;
    const int nv = static_cast<int>(g.vertices.size());
    const int nt = static_cast<int>(g.triangles.size() / 3);
    if (nv == 0 || nt == 0 || g.walkable.size() != static_cast<size_t>(nt)) {
        Log::Error("navigation: nothing to build a mesh from");
        return false;
    }
    std::vector<float> verts(static_cast<size_t>(nv) * 3);
    for (int i = 0; i < nv; ++i) {
        verts[i * 3] = g.vertices[i].x;
        verts[i * 3 + 1] = g.vertices[i].y;
        verts[i * 3 + 2] = g.vertices[i].z;
    }

    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.05f);
    cfg.ch = std::max(s.cellHeight, 0.02f);
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these in whole cells. Height and radius round up and climb rounds down, so
    // rounding errs toward less walkable space: with cells 0.1 high, a height of 1.75 becomes 18
    // and a climb of 0.45 becomes 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: at a cell size of 0.2, 64 cells are 2.56 square units, and islands
    // smaller than that are dropped.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::Error("navigation: the height field could not be made ({} x {} cells)", cfg.width, cfg.height);
        return false;
    }
    // Ground triangles flat enough to walk on are walkable; everything else only blocks.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, g.triangles.data(), nt,
                            areas.data());
    // Must follow the slope marking, which has just made the flat tops of obstacles walkable too.
    for (int i = 0; i < nt; ++i) {
        if (!g.walkable[i]) areas[i] = RC_NULL_AREA;
    }
    rcRasterizeTriangles(&ctx, verts.data(), nv, g.triangles.data(), areas.data(), nt, *solid,
                         cfg.walkableClimb);
    // The first filter opens surfaces that rise no more than the climb above walkable ground, low
    // obstacles included. The other two close ledges and places without headroom, and run later so
    // that the first cannot reopen them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
    Owned<rcPolyMesh, rcFreePolyMesh> poly{rcAllocPolyMesh()};
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{rcAllocPolyMeshDetail()};
    // The steps build on one another, and && stops at the first failure. The erosion takes the
    // agent's radius off the edges, so queries can treat an agent as a point.
    const bool ok =
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) &&
        rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
    if (!ok || poly->npolys == 0) {
        Log::Error("navigation: no walkable surface in the scene's ground");
        return false;
    }
    // Recast leaves the flags at zero, and filter_ would reject such polygons in a query.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("navigation: the mesh data could not be made ({} polygons)", poly->npolys);
        return false;
    }
    mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds; after a failure it is still
    // ours to free.
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh_);
        mesh_ = nullptr;
        Log::Error("navigation: the mesh could not be loaded");
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (dtStatusFailed(query_->init(mesh_, kMaxNodes))) {
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        Log::Error("navigation: the mesh query could not be made");
        return false;
    }
    polygons_ = poly->npolys;
    return true;
}

// The extents are half sizes of a search box around the point. Detour reports success with a zero
// ref when the box holds no polygon, hence the second test. On failure ref and nearest stay
// untouched.
bool NavMesh::Nearest(Vec3 point, Vec3 extents, uint64_t& ref, Vec3& nearest) const {
    if (!query_) return false;
    dtPolyRef r = 0;
    float out[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &extents.x, filter_.get(), &r, out)) || !r)
        return false;
    ref = r;
    nearest = {out[0], out[1], out[2]};
    return true;
}

bool NavMesh::SamplePosition(Vec3 point, NavMeshHit& hit, float maxDistance) const {
    hit = NavMeshHit{};
    // Written as a negation so that NaN fails too; the sum is not finite if one coordinate is not.
    if (!(maxDistance > 0.f) || !std::isfinite(point.x + point.y + point.z)) return false;
    uint64_t ref = 0;
    Vec3 nearest;
    if (!Nearest(point, Vec3(maxDistance), ref, nearest)) return false;
    const float d = Distance(point, nearest);
    // The search box reaches further at its corners: with maxDistance 2, a point off by 1.5 in x
    // and z passes the box but is 2.12 away.
    if (d > maxDistance) return false;
    hit = {nearest, d, true};
    return true;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* complete) const {
    corners.clear();
    if (complete) *complete = false;
    const Vec3 ext{2.f, 4.f, 2.f};
    uint64_t a = 0, b = 0;
    Vec3 start, end;
    if (!Nearest(from, ext, a, start) || !Nearest(to, ext, b, end)) return false;
    dtPolyRef path[kMaxPathPolys];
    int n = 0;
    const dtStatus st = query_->findPath(a, b, &start.x, &end.x, filter_.get(), path, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    bool whole = path[n - 1] == b && !(st & DT_PARTIAL_RESULT);
    if (path[n - 1] != b) {
        // The goal is cut off: aim for the nearest point of the last reachable polygon.
        float closest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(path[n - 1], &end.x, closest, nullptr)))
            end = {closest[0], closest[1], closest[2]};
        whole = false;
    }
    float straight[kMaxPathPolys * 3];
    int m = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, path, n, straight, nullptr, nullptr, &m,
                                                kMaxPathPolys)) ||
        m == 0)
        return false;
    corners.reserve(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i)
        corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    if (complete) *complete = whole;
    return true;
}

Vec3 NavMesh::MoveAlongSurface(Vec3 from, Vec3 to) const {
    uint64_t ref = 0;
    Vec3 start;
    if (!Nearest(from, Vec3(1.f, 2.f, 1.f), ref, start)) return from;
    float result[3];
    dtPolyRef visited[16];
    int n = 0;
    if (dtStatusFailed(
            query_->moveAlongSurface(ref, &start.x, &to.x, filter_.get(), result, visited, &n, 16)) ||
        n == 0)
        return start;
    // moveAlongSurface does not fit the height to the ground, so it is read from the last polygon
    // visited; if that fails, the unfitted height stays.
    float h = result[1];
    if (dtStatusSucceed(query_->getPolyHeight(visited[n - 1], result, &h))) result[1] = h;
    return {result[0], result[1], result[2]};
}

bool NavMesh::IsOnMesh(Vec3 point, float verticalTolerance) const {
    uint64_t ref = 0;
    Vec3 nearest;
    if (!Nearest(point, Vec3(0.05f, verticalTolerance, 0.05f), ref, nearest)) return false;
    // Directly over or under the mesh the nearest point has the same x and z. The vertical
    // tolerance only sizes the search box; the height gap itself is not measured.
    return std::abs(nearest.x - point.x) < 1e-3f && std::abs(nearest.z - point.z) < 1e-3f;
}

}  // namespace eng
