#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace eng::gl_shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kTextVertex;
extern const char* const kTextFragment;
extern const char* const kLineFragment;

}  // namespace eng::gl_shaders
