/*
 * Holds the GLSL sources that GlRenderer compiles, plus the function that specialises the mesh
 * fragment shader. The mesh, sky and text vertex shaders each feed their own fragment shader, and
 * the line shader reuses the text vertex shader, so its inputs must match those outputs. Attribute
 * locations are a contract with the renderer's vertex arrays: 0 and 1 for mesh position and
 * colour, 2 to 5 for the instance matrix, and 0 to 2 for text and lines. Uniforms are found by
 * name at run time, so a renamed one must change in the renderer too, or its value is silently
 * dropped.
 */
#include "engine/render/GlShaders.h"

namespace eng::gl_shaders {

// Instanced: the placement of each instance comes as four columns.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Faces are shaded flat from the slope of the surface under the pixel, so meshes need no normals.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
out vec4 outColor;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform float uGloss;
// 0 lit, 1 unlit, 2 gold, 3 rainbow; fixed in a variant (SHADING, GLOSSY defined), where only the
// code that shading needs is compiled: software GL would run every branch for every pixel.
#ifdef SHADING
const int kShading = SHADING;
#else
uniform int uShading;
#define kShading uShading
#define GLOSSY 1
#endif
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
uniform float uTime;

vec3 Hue(float h) {
    return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}

// Software GL shades every pixel on the CPU, so the common case (a lit, matte surface) stays short:
// fog from the squared distance, and the view direction only for glossy and gold surfaces.
void main() {
    vec3 toCamera = uCameraPosition - vWorld;
    float distance2 = dot(toCamera, toCamera);
    float fog = exp2(-distance2 * (uFogDensity * uFogDensity * 1.442695));
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, toCamera) < 0.0) n = -n;
    vec3 albedo = uBaseColor.rgb * vColor.rgb;
    vec3 color;
    if (kShading == 1) {
        color = albedo;
    } else {
        vec3 l = -uSunDirection;
        float diffuse = max(dot(n, l), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float gloss = uGloss;
        vec3 extra = vec3(0.0);
        if (kShading == 2) {
            // Gold: a metal that mirrors a warm sky, with bright glints sweeping over it.
            // The highlight takes the metal's colour, so even the brightest spot stays gold.
            vec3 v = toCamera * inversesqrt(max(distance2, 1e-8));
            vec3 h = normalize(l + v);
            float facing = 1.0 - max(dot(n, v), 0.0);
            albedo = mix(vec3(0.95, 0.64, 0.13), vec3(1.0, 0.82, 0.34), facing);
            float sweep = sin(dot(vWorld, vec3(2.3, 3.1, 1.7)) * 2.0 - uTime * 3.0);
            extra = albedo * pow(max(sweep, 0.0), 24.0) * 0.5;
            vec3 metal = albedo * (ambient * 0.9 + uSunColor * diffuse * 0.7);
            float shine = pow(max(dot(n, h), 0.0), 40.0);
            outColor = vec4(mix(uFogColor, metal + albedo * uSunColor * shine * 0.6 + extra + uEmission, fog),
                            uBaseColor.a * vColor.a);
            return;
        } else if (kShading == 3) {
            // Rainbow: bands of every hue flowing upward over the surface.
            float band = vWorld.y * 2.2 + dot(vWorld.xz, vec2(0.45, 0.3)) - uTime * 0.6;
            albedo = mix(vec3(1.0), Hue(fract(band)), 0.85);
            gloss = max(gloss, 0.5);
        }
        color = albedo * (ambient + uSunColor * diffuse) + extra;
#if GLOSSY
        if (gloss > 0.0) {
            vec3 v = toCamera * inversesqrt(max(distance2, 1e-8));
            vec3 h = normalize(l + v);
            color += uSunColor * pow(max(dot(n, h), 0.0), mix(6.0, 90.0, gloss)) * gloss;
        }
#endif
    }
    color += uEmission;
    outColor = vec4(mix(uFogColor, color, fog), uBaseColor.a * vColor.a);
}
)";

// Makes one fixed version of the mesh fragment shader by putting two defines in front of its body.
// SHADING turns kShading into a constant, so the compiler can drop the untaken branches, and
// GLOSSY decides whether the highlight block is compiled at all. Shading 3 needs `glossy` true,
// since rainbow raises its gloss to at least 0.5 and would otherwise show no highlight. For 1 and
// 2 the flag has no visible effect: unlit skips the lighting, and gold returns with its own
// highlight before that block.
std::string MeshFragmentVariant(int shading, bool glossy) {
    std::string source = kMeshFragment;
    // GLSL wants #version ahead of everything but comments and white space, so the defines go in
    // after the first line. That line has 17 characters, which puts its newline at index 17 and
    // the insertion at 18. The source must keep #version on its first line for this to hold.
    const size_t afterVersion = source.find('\n') + 1;
    // For shading 0 with gloss this inserts "#define SHADING 0" and "#define GLOSSY 1", each on
    // its own line. GLOSSY is written even when it is 0, because the shader tests its value with
    // #if and not whether it is defined.
    source.insert(afterVersion, "#define SHADING " + std::to_string(shading) + "\n#define GLOSSY " +
                                    std::to_string(glossy ? 1 : 0) + "\n");
    return source;
}

// One triangle over the whole screen at the far plane; the direction of each pixel picks its sky.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.99999, 1.0);  // just inside the far plane, behind everything drawn
}
)";

// Day and night blend by _DayBlendFactor; the haze of _FogColor hugs the horizon, thinner upward as
// _FogPower grows.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 outColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec4 uNightColor;
uniform float uFogPower;
uniform float uDayBlend;
uniform vec3 uDayTop;
uniform vec3 uDayHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float up = max(dir.y, 0.0);
    vec3 day = mix(uDayHorizon, uDayTop, pow(up, 0.55));
    vec3 night = uNightColor.rgb * (0.55 + 0.45 * up);
    vec3 sky = mix(night, day, clamp(uDayBlend, 0.0, 1.0));
    float haze = pow(1.0 - up, max(uFogPower, 0.05));
    sky = mix(sky, uFogColor.rgb, clamp(haze * uFogColor.a, 0.0, 1.0));
    float s = max(dot(dir, -uSunDirection), 0.0);
    sky += uSunColor * (smoothstep(0.9985, 0.9992, s) * 0.8 + pow(s, 24.0) * 0.18) * clamp(uDayBlend, 0.0, 1.0);
    outColor = vec4(sky, 1.0);
}
)";

// World text: quads already placed in the world, letters from the glyph atlas.
const char* const kTextVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The atlas has one channel, read as how much of the pixel the letter covers. It scales alpha, so
// a label alpha of 0.8 at coverage 0.5 blends at 0.4, and nearly empty pixels are discarded before
// any fog is worked out. Fog changes the colour but not the alpha: with density 0.02 at distance
// 50 the factor is exp(-1), about 0.37, so the letter keeps 37 percent of its own colour. The mesh
// shader's exp2 form gives the same curve, as 1.442695 is 1 / ln 2, so text and surfaces fade
// together.
const char* const kTextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 outColor;
uniform sampler2D uAtlas;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
void main() {
    float coverage = texture(uAtlas, vUv).r;
    if (coverage < 0.02) discard;
    float fog = exp(-pow(uFogDensity * length(uCameraPosition - vWorld), 2.0));
    outColor = vec4(mix(uFogColor, vColor.rgb, fog), vColor.a * coverage);
}
)";

// World lines share the text's vertices: u runs along the line in pattern repeats, v across it.
// The pattern is a row of arrow heads pointing from the first point to the last.
const char* const kLineFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 outColor;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
void main() {
    float across = abs(vUv.y - 0.5) * 2.0;
    float phase = fract(vUv.x - across * 0.35);
    float arrow = smoothstep(0.0, 0.06, phase) * (1.0 - smoothstep(0.42, 0.5, phase));
    float edge = 1.0 - smoothstep(0.85, 1.0, across);
    float alpha = vColor.a * edge * mix(0.35, 1.0, arrow);
    float fog = exp(-pow(uFogDensity * length(uCameraPosition - vWorld), 2.0));
    outColor = vec4(mix(uFogColor, vColor.rgb * mix(0.8, 1.15, arrow), fog), alpha);
}
)";

}  // namespace eng::gl_shaders
