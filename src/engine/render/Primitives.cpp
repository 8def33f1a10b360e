/*
 * Generates the built-in shapes around the origin, most of them one unit across. Each function
 * places corners through a Builder, joins them into triangles with a hint of which way is out, and
 * calls Done to name the mesh and measure it. Because the hint settles the winding, the loops need
 * not list corners in a fixed order. Corners are shared between faces wherever the loops allow,
 * and closed loops wrap their index with a modulo so that no seam is left.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::primitives {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Collects vertices and triangles; every triangle is wound counter-clockwise seen from the side its
// outward hint points to, so shapes stay correct whichever order their loops list corners in.
struct Builder {
    Mesh mesh;

    // Returns the index that the triangle methods take; corners must be added before they are
    // used.
    uint32_t Vertex(Vec3 p) {
        mesh.vertices.push_back({p});
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
        const Vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position,
                   pc = mesh.vertices[c].position;
        // The cross product points to the side from which a, b, c run counter-clockwise; its
        // squared length is near zero when corners coincide or lie on one line.
        const Vec3 n = glm::cross(pb - pa, pc - pa);
        if (glm::dot(n, n) < 1e-14f) return;  // degenerate (a pole's collapsed corner)
        // Swapping two corners turns the triangle over when it faces against the hint. Only the
        // sign of the dot product counts, so the hint need not have unit length.
        if (glm::dot(n, outward) < 0.f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // Outward from a point inside the shape.
    void TriFrom(uint32_t a, uint32_t b, uint32_t c, Vec3 inside) {
        // The direction from the inside point to the triangle's middle serves as the hint. The
        // point must lie behind the face, so hollow or long shapes pass a different one for each
        // section.
        const Vec3 centroid =
            (mesh.vertices[a].position + mesh.vertices[b].position + mesh.vertices[c].position) / 3.f;
        Tri(a, b, c, centroid - inside);
    }
    // The corners must go round the edge, in either direction, because the split runs from a to c.
    // Listed crosswise, the two triangles would overlap.
    void QuadFrom(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 inside) {
        TriFrom(a, b, c, inside);
        TriFrom(a, c, d, inside);
    }
    Mesh Done(std::string name) {
        mesh.name = std::move(name);
        mesh.ComputeBounds();
        // The mesh is moved out, so a Builder makes one shape and is then finished.
        return std::move(mesh);
    }
};

// Step i of n around the y axis, starting at +x. With n = 8, step 2 is a quarter turn and lies at
// +z.
Vec3 OnCircle(int i, int n, float radius, float y) {
    const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

}  // namespace

Mesh Box() {
    Builder b;
    uint32_t v[8];
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis: corner 5 is binary 101, so x and z are
        // positive and y is negative.
        v[i] = b.Vertex({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    const Vec3 o{0.f};
    // Corner 3 comes before 2 so that the four go round the face instead of crossing it.
    b.QuadFrom(v[0], v[1], v[3], v[2], o);  // -z
    b.QuadFrom(v[4], v[5], v[7], v[6], o);  // +z
    b.QuadFrom(v[0], v[2], v[6], v[4], o);  // -x
    b.QuadFrom(v[1], v[3], v[7], v[5], o);  // +x
    b.QuadFrom(v[0], v[1], v[5], v[4], o);  // -y
    b.QuadFrom(v[2], v[3], v[7], v[6], o);  // +y
    return b.Done("Box");
}

// `rings` counts the bands from pole to pole, so there are rings - 1 rows of corners plus the two
// poles. With 10 segments and 6 rings that is 52 vertices and 100 triangles.
Mesh Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    const uint32_t bottom = b.Vertex({0.f, -0.5f, 0.f});
    std::vector<std::vector<uint32_t>> rows;
    for (int r = 1; r < rings; ++r) {
        // The angle is measured from the bottom pole. Row 3 of 6 is at a quarter turn, which gives
        // the full radius 0.5 at height 0.
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
        std::vector<uint32_t> row;
        for (int s = 0; s < segments; ++s)
            row.push_back(b.Vertex(OnCircle(s, segments, 0.5f * std::sin(phi), -0.5f * std::cos(phi))));
        rows.push_back(std::move(row));
    }
    const uint32_t top = b.Vertex({0.f, 0.5f, 0.f});
    const Vec3 o{0.f};
    for (int s = 0; s < segments; ++s) {
        const int n = (s + 1) % segments;
        // Each pole is one shared vertex closed by a fan. With two rings the first and last row
        // are the same, and the fans alone form the shape.
        b.TriFrom(bottom, rows.front()[s], rows.front()[n], o);
        b.TriFrom(top, rows.back()[s], rows.back()[n], o);
        for (size_t r = 0; r + 1 < rows.size(); ++r)
            b.QuadFrom(rows[r][s], rows[r][n], rows[r + 1][n], rows[r + 1][s], o);
    }
    return b.Done("Sphere");
}

Mesh Icosphere(int subdivisions) {
    // The golden ratio places the 12 corners of a regular icosahedron, which are then pulled in to
    // radius 0.5.
    const float t = (1.f + std::sqrt(5.f)) / 2.f;
    std::vector<Vec3> p = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<glm::uvec3> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                 {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                 {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                 {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (auto& v : p) v = glm::normalize(v) * 0.5f;
    // Every pass turns one triangle into four: 20, 80, 320, then 1280. The clamp stops the growth
    // at three passes.
    for (int s = 0; s < std::clamp(subdivisions, 0, 3); ++s) {
        std::vector<glm::uvec3> next;
        auto mid = [&](uint32_t a, uint32_t b) {
            // The midpoint is pushed out to the sphere, which is what rounds the shape. An edge
            // shared by two faces gets two vertices at the same position, so one pass gives 72
            // vertices rather than 42.
            p.push_back(glm::normalize(p[a] + p[b]) * 0.5f);
            return static_cast<uint32_t>(p.size() - 1);
        };
        for (auto tri : f) {
            const uint32_t ab = mid(tri.x, tri.y), bc = mid(tri.y, tri.z), ca = mid(tri.z, tri.x);
            // Three triangles keep an old corner each, and the fourth joins the midpoints.
            next.insert(next.end(), {{tri.x, ab, ca}, {tri.y, bc, ab}, {tri.z, ca, bc}, {ab, bc, ca}});
        }
        f = std::move(next);
    }
    Builder b;
    for (const auto& v : p) b.Vertex(v);
    for (auto tri : f) b.TriFrom(tri.x, tri.y, tri.z, Vec3{0.f});
    return b.Done("Icosphere");
}

Mesh Cylinder(int segments) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(segments, 3);
    Builder b;
    std::vector<uint32_t> lo, hi;
    for (int s = 0; s < segments; ++s) {
        lo.push_back(b.Vertex(OnCircle(s, segments, 0.5f, -0.5f)));
        hi.push_back(b.Vertex(OnCircle(s, segments, 0.5f, 0.5f)));
    }
    const Vec3 o{0.f};
    for (int s = 0; s < segments; ++s) {
        const int n = (s + 1) % segments;
        b.QuadFrom(lo[s], lo[n], hi[n], hi[s], o);
    }
    // Each cap is a fan from its first rim corner, so it needs no centre vertex: 8 segments take 6
    // triangles per cap. The caps reuse the wall's corners, which works because vertices carry no
    // normals.
    for (int s = 1; s + 1 < segments; ++s) {
        b.Tri(lo[0], lo[s], lo[s + 1], {0.f, -1.f, 0.f});
        b.Tri(hi[0], hi[s], hi[s + 1], {0.f, 1.f, 0.f});
    }
    return b.Done("Cylinder");
}

Mesh Cone(int segments) {
    segments = std::max(segments, 3);
    Builder b;
    std::vector<uint32_t> ring;
    for (int s = 0; s < segments; ++s) ring.push_back(b.Vertex(OnCircle(s, segments, 0.5f, -0.5f)));
    const uint32_t apex = b.Vertex({0.f, 0.5f, 0.f});
    // A point on the axis in the wide lower half, behind every sloping face.
    const Vec3 inside{0.f, -0.25f, 0.f};
    for (int s = 0; s < segments; ++s) b.TriFrom(apex, ring[s], ring[(s + 1) % segments], inside);
    // The base has a hint of its own, straight down.
    for (int s = 1; s + 1 < segments; ++s) b.Tri(ring[0], ring[s], ring[s + 1], {0.f, -1.f, 0.f});
    return b.Done("Cone");
}

// Two half spheres of radius 0.5 around heights -0.5 and 0.5, joined by a straight wall, so the
// whole is 2 units tall. `rings` counts the rows of each half.
Mesh Capsule(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    Builder b;
    std::vector<std::vector<uint32_t>> rows;
    const uint32_t bottom = b.Vertex({0.f, -1.f, 0.f});
    for (int half = 0; half < 2; ++half) {
        for (int r = 0; r < rings; ++r) {
            // Lower cap from the pole up to the equator, then the upper cap from its equator up.
            const float phi =
                half == 0 ? kPi * 0.5f * static_cast<float>(r + 1) / static_cast<float>(rings)
                          : kPi * 0.5f + kPi * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
            // With 3 rings the lower rows sit at about -0.93, -0.75 and -0.5, and the upper ones
            // at 0.5, 0.75 and 0.93. Both halves have a row at full radius, and the band between
            // those two is the wall.
            const float y = (half == 0 ? -0.5f : 0.5f) - 0.5f * std::cos(phi);
            std::vector<uint32_t> row;
            for (int s = 0; s < segments; ++s)
                row.push_back(b.Vertex(OnCircle(s, segments, 0.5f * std::sin(phi), y)));
            rows.push_back(std::move(row));
        }
    }
    const uint32_t top = b.Vertex({0.f, 1.f, 0.f});
    for (int s = 0; s < segments; ++s) {
        const int n = (s + 1) % segments;
        // The pole fans are judged from the centre of their own half sphere.
        b.TriFrom(bottom, rows.front()[s], rows.front()[n], Vec3{0.f, -0.5f, 0.f});
        b.TriFrom(top, rows.back()[s], rows.back()[n], Vec3{0.f, 0.5f, 0.f});
        for (size_t r = 0; r + 1 < rows.size(); ++r) {
            // The inside point moves along the axis to the middle height of the band, so the hint
            // points mainly sideways however far the band is from the origin.
            const float y =
                (b.mesh.vertices[rows[r][s]].position.y + b.mesh.vertices[rows[r + 1][s]].position.y) * 0.5f;
            const Vec3 axis{0.f, y, 0.f};
            b.QuadFrom(rows[r][s], rows[r][n], rows[r + 1][n], rows[r + 1][s], axis);
        }
    }
    return b.Done("Capsule");
}

Mesh Plane(int divisions) {
    divisions = std::max(divisions, 1);
    Builder b;
    // A row of cells needs one more corner than it has cells: 8 divisions give 81 vertices and 128
    // triangles.
    const int n = divisions + 1;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            b.Vertex(
                {static_cast<float>(i) / divisions - 0.5f, 0.f, static_cast<float>(j) / divisions - 0.5f});
        }
    }
    const Vec3 up{0.f, 1.f, 0.f};
    for (int j = 0; j < divisions; ++j) {
        for (int i = 0; i < divisions; ++i) {
            // Corners are stored row by row, so adding n reaches the next row. With 2 divisions (n
            // = 3), cell (1, 1) starts at 4 and uses corners 4, 5, 8 and 7.
            const auto a = static_cast<uint32_t>(j * n + i);
            b.Tri(a, a + 1, a + n + 1, up);
            b.Tri(a, a + n + 1, a + n, up);
        }
    }
    return b.Done("Plane");
}

Mesh Torus(int segments, int sides, float thickness) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // The tube's radius grows with thickness while its centre line moves in, so the outer edge
    // stays at 0.5. A thickness of 0.4 gives radii 0.1 and 0.4. The upper clamp keeps the hole
    // open.
    const float minor = std::clamp(thickness, 0.01f, 0.99f) * 0.25f;
    const float major = 0.5f - minor;
    Builder b;
    std::vector<std::vector<uint32_t>> rings(segments);
    for (int s = 0; s < segments; ++s) {
        const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 dir{std::cos(a), 0.f, std::sin(a)};
        for (int t = 0; t < sides; ++t) {
            const float c = 2.f * kPi * static_cast<float>(t) / static_cast<float>(sides);
            rings[s].push_back(
                b.Vertex(dir * (major + minor * std::cos(c)) + Vec3{0.f, minor * std::sin(c), 0.f}));
        }
    }
    for (int s = 0; s < segments; ++s) {
        const int ns = (s + 1) % segments;
        const float a = 2.f * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        // A point in the middle of the tube, halfway along this segment. The origin would not do:
        // it lies in the hole, and the tube's inner faces would be turned inside out.
        const Vec3 tube = Vec3{std::cos(a), 0.f, std::sin(a)} * major;
        for (int t = 0; t < sides; ++t) {
            const int nt = (t + 1) % sides;
            b.QuadFrom(rings[s][t], rings[ns][t], rings[ns][nt], rings[s][nt], tube);
        }
    }
    return b.Done("Torus");
}

// Flat at height 0 and wound to face up only, as a fan around a centre vertex.
Mesh Disc(int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const uint32_t c = b.Vertex({0.f, 0.f, 0.f});
    std::vector<uint32_t> ring;
    for (int s = 0; s < segments; ++s) ring.push_back(b.Vertex(OnCircle(s, segments, 0.5f, 0.f)));
    for (int s = 0; s < segments; ++s) b.Tri(c, ring[s], ring[(s + 1) % segments], {0.f, 1.f, 0.f});
    return b.Done("Disc");
}

Mesh Ring(int segments, float width) {
    segments = std::max(segments, 3);
    // `width` is the share of the radius that the band covers: 0.2 leaves a hole of radius 0.4. At
    // 1 the inner corners all meet in the centre, and Tri drops the triangles that collapse.
    const float inner = 0.5f * (1.f - std::clamp(width, 0.01f, 1.f));
    Builder b;
    std::vector<uint32_t> in, out;
    for (int s = 0; s < segments; ++s) {
        in.push_back(b.Vertex(OnCircle(s, segments, inner, 0.f)));
        out.push_back(b.Vertex(OnCircle(s, segments, 0.5f, 0.f)));
    }
    for (int s = 0; s < segments; ++s) {
        const int n = (s + 1) % segments;
        b.Tri(in[s], out[s], out[n], {0.f, 1.f, 0.f});
        b.Tri(in[s], out[n], in[n], {0.f, 1.f, 0.f});
    }
    return b.Done("Ring");
}

Mesh Hoop(int segments, float width) {
    Mesh m = Ring(segments, width);
    // A quarter turn about the x axis stands the ring upright, its visible side now towards +z.
    // Being a rotation and not a mirroring, it leaves the winding valid.
    for (auto& v : m.vertices) v.position = Vec3{v.position.x, -v.position.z, 0.f};
    m.name = "Hoop";
    // The name and bounds that Ring set belong to the flat ring, so both are replaced.
    m.ComputeBounds();
    return m;
}

Mesh Quad() {
    Builder b;
    const uint32_t a = b.Vertex({-0.5f, -0.5f, 0.f}), c = b.Vertex({0.5f, -0.5f, 0.f});
    const uint32_t d = b.Vertex({0.5f, 0.5f, 0.f}), e = b.Vertex({-0.5f, 0.5f, 0.f});
    // Both triangles share the diagonal from a to d and face `kForward`; there is no back side.
    b.Tri(a, c, d, kForward);
    b.Tri(a, d, e, kForward);
    return b.Done("Quad");
}

Mesh Star(int points, float inner) {
    points = std::max(points, 3);
    Builder b;
    const uint32_t c = b.Vertex({0.f, 0.f, 0.f});
    std::vector<uint32_t> rim;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at a quarter turn so the first tip points straight up, then goes half a point's
        // width per step.
        const float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
        // Even corners are tips at radius 0.5 and odd ones are notches nearer the centre. An
        // `inner` of 1 puts both on one circle, which gives a plain polygon.
        const float r = (i % 2 == 0) ? 0.5f : 0.5f * std::clamp(inner, 0.01f, 1.f);
        rim.push_back(b.Vertex({std::cos(a) * r, std::sin(a) * r, 0.f}));
    }
    for (size_t i = 0; i < rim.size(); ++i) b.Tri(c, rim[i], rim[(i + 1) % rim.size()], kForward);
    return b.Done("Star");
}

Mesh Wedge() {
    Builder b;
    uint32_t v[6];
    // Two triangular ends at x = -0.5 and 0.5, with corners 0 to 2 on one and 3 to 5 on the other.
    // The third corner of each is the top, so the ridge runs along x above the middle of the base.
    for (int side = 0; side < 2; ++side) {
        const float x = side ? 0.5f : -0.5f;
        v[side * 3 + 0] = b.Vertex({x, -0.5f, -0.5f});
        v[side * 3 + 1] = b.Vertex({x, -0.5f, 0.5f});
        v[side * 3 + 2] = b.Vertex({x, 0.5f, 0.f});
    }
    // Below the middle because the shape is widest at its base; from here all five faces look
    // outward.
    const Vec3 inside{0.f, -0.2f, 0.f};
    b.TriFrom(v[0], v[1], v[2], inside);
    b.TriFrom(v[3], v[4], v[5], inside);
    // Each side joins an edge of one end to the same edge of the other, three numbers higher:
    // first the base, then the two slopes.
    b.QuadFrom(v[0], v[1], v[4], v[3], inside);
    b.QuadFrom(v[1], v[2], v[5], v[4], inside);
    b.QuadFrom(v[2], v[0], v[3], v[5], inside);
    return b.Done("Wedge");
}

}  // namespace eng::primitives
