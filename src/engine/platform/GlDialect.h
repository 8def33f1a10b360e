#pragma once
// The GL shading language the build draws with: desktop GL 3.3 core, or WebGL2's GLSL ES 3.00.
// Shader sources are written once without a version line; this header goes in front of each.
namespace eng::platform {
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif
}  // namespace eng::platform
