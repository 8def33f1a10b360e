#pragma once
// GLSL 3.30 sources of the renderer's programs.
#include <string>

namespace eng::gl_shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky's grid over the screen, drawn as kSkyColumns * kSkyRows * 6 vertices.
constexpr int kSkyColumns = 24, kSkyRows = 16;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The sun's disc, six vertices; uHalfWidth as kSunQuadHalfWidth: the quad reaches past the disc
// (its edge is at about 3.1 degrees from the sun).
constexpr float kSunQuadHalfWidth = 0.06f;
extern const char* const kSunVertex;
extern const char* const kSunFragment;
extern const char* const kTextVertex;
extern const char* const kTextFragment;
extern const char* const kLineFragment;

// The mesh programs with each face's normal and light coming from its last vertex (attribute 6),
// or (false) worked out per pixel from the surface's slope.
// `vertexFog`: for faces too small for the fog to change over them, each face's whole colour, fog
// and light (none when `unlit`) worked out at its last corner, for SmallFacesFragment().
std::string MeshVertexVariant(bool facetNormals, bool vertexFog = false, bool unlit = false);
// Matte faces that take their colour flat from MeshVertexVariant(true, true, ...), no highlight.
std::string SmallFacesFragment();
// The mesh fragment program with its shading fixed (0 lit, 1 unlit, 2 gold, 3 rainbow) and the
// highlight of glossy surfaces in or out.
std::string MeshFragmentVariant(int shading, bool glossy, bool facetNormals);

}  // namespace eng::gl_shaders
