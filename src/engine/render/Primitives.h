#pragma once
// The shapes everything is built from, in unit sizes centred on the origin: a box 1 on each side;
// a sphere, cylinder, cone and capsule 1 across (the capsule 2 tall, the others 1, the cone's tip
// up); a plane 1 by 1 facing up; a torus 1 across lying flat; a disc and a ring 1 across lying flat;
// a quad 1 by 1 facing +Z. The counts are kept low on purpose: the look is low-poly.
#include "engine/render/Mesh.h"

namespace eng::primitives {

Mesh Box();
Mesh Sphere(int segments = 10, int rings = 6);
Mesh Icosphere(int subdivisions = 0);
Mesh Cylinder(int segments = 8);
Mesh Cone(int segments = 8);
Mesh Capsule(int segments = 8, int rings = 3);
Mesh Plane(int divisions = 1);
Mesh Torus(int segments = 12, int sides = 6, float thickness = 0.3f);
Mesh Disc(int segments = 24);
// A flat ring lying on the ground; `width` is the band's share of the radius.
Mesh Ring(int segments = 48, float width = 0.08f);
// The same ring standing, facing +Z (a halo).
Mesh Hoop(int segments = 32, float width = 0.12f);
Mesh Quad();
// A flat star of `points` points 1 across, standing, facing +Z (a sparkle).
Mesh Star(int points = 4, float inner = 0.2f);
// A triangular prism: a roof ridge along X, 1 wide, 1 deep, 1 tall.
Mesh Wedge();

}  // namespace eng::primitives
