#pragma once
// GLSL 3.30 sources of the renderer's programs.
#include <string>

namespace eng::gl_shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kTextVertex;
extern const char* const kTextFragment;
extern const char* const kLineFragment;

// The mesh fragment program with its shading fixed (0 lit, 1 unlit, 2 gold, 3 rainbow) and the
// highlight of glossy surfaces in or out.
std::string MeshFragmentVariant(int shading, bool glossy);

}  // namespace eng::gl_shaders
