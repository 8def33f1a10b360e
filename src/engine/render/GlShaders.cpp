#include "engine/render/GlShaders.h"

namespace eng::gl_shaders {

// Instanced: the placement of each instance comes as four columns. With FACET_NORMALS each
// triangle's last vertex carries the face's normal, and that vertex lights the whole face (flat):
// the light is worked out once per face here instead of for every pixel.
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
#ifdef FACET_NORMALS
layout(location = 6) in vec3 aNormal;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
flat out vec3 vNormal;
flat out vec3 vLight;
#endif
#ifdef VERTEX_FOG
// Small faces (VERTEX_FOG): neither the fog nor the colour changes over one, so the face's whole
// colour is worked out at its last corner and handed on flat: a pixel costs a copy, and software
// GL sets up one value per triangle instead of two that vary.
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform float uFogDensity;
flat out vec4 vFace;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
#ifdef FACET_NORMALS
    // The cofactors of the placement turn normals right under uneven scale; the face is lit on
    // the side the camera sees.
    mat3 m = mat3(model);
    vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal);
    if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
    vNormal = n;
    vLight = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, -uSunDirection), 0.0);
#endif
#ifdef VERTEX_FOG
    vec3 toCamera = uCameraPosition - world.xyz;
    float fog = exp2(-dot(toCamera, toCamera) * (uFogDensity * uFogDensity * 1.442695));
#ifdef UNLIT
    vec3 light = vec3(1.0);
#else
    vec3 light = vLight;
#endif
    vFace = vec4(uBaseColor.rgb * aColor.rgb * light * fog + mix(uFogColor, uEmission, fog),
                 uBaseColor.a * aColor.a);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Faces are shaded flat: from the face's normal and light given by its last vertex
// (FACET_NORMALS), else from the slope of the surface under the pixel, so meshes need no normals.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
#ifdef FACET_NORMALS
flat in vec3 vNormal;
flat in vec3 vLight;
#endif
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
#ifdef FACET_NORMALS
    vec3 n = vNormal;
#else
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, toCamera) < 0.0) n = -n;
#endif
    vec3 albedo = uBaseColor.rgb * vColor.rgb;
    vec3 color;
    if (kShading == 1) {
        color = albedo;
    } else {
        vec3 l = -uSunDirection;
        float diffuse = max(dot(n, l), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#ifdef FACET_NORMALS
        vec3 light = vLight;
#else
        vec3 light = ambient + uSunColor * diffuse;
#endif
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
        color = albedo * light + extra;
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

// The lit and unlit matte surfaces of small faces: the face's colour as its last corner worked it
// out (VERTEX_FOG above).
const char* const kSmallFacesFragment = R"(#version 330 core
flat in vec4 vFace;
out vec4 outColor;
void main() {
    outColor = vFace;
}
)";

namespace {

std::string WithDefines(const char* source, const std::string& defines) {
    std::string out = source;
    out.insert(out.find('\n') + 1, defines);
    return out;
}

}  // namespace

std::string MeshVertexVariant(bool facetNormals, bool vertexFog, bool unlit) {
    return WithDefines(kMeshVertex, std::string(facetNormals ? "#define FACET_NORMALS 1\n" : "") +
                                        (vertexFog ? "#define VERTEX_FOG 1\n" : "") +
                                        (unlit ? "#define UNLIT 1\n" : ""));
}

std::string SmallFacesFragment() {
    return kSmallFacesFragment;
}

std::string MeshFragmentVariant(int shading, bool glossy, bool facetNormals) {
    return WithDefines(kMeshFragment, "#define SHADING " + std::to_string(shading) + "\n#define GLOSSY " +
                                          std::to_string(glossy ? 1 : 0) + "\n" +
                                          (facetNormals ? "#define FACET_NORMALS 1\n" : ""));
}

// A grid of kSkyColumns x kSkyRows cells over the screen at the far plane, drawn after the opaque
// meshes so the depth test leaves out every pixel they cover. The sky's colour, the sun's wide glow
// among it, changes slowly over the screen, so it is worked out at the grid's corners and a pixel
// only copies it; the sun's small disc is a quad of its own (kSunVertex).
// Day and night blend by _DayBlendFactor; the haze of _FogColor hugs the horizon, thinner upward as
// _FogPower grows.
const char* const kSkyVertex = R"(#version 330 core
uniform ivec2 uGrid;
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
out vec3 vSky;
void main() {
    const int corner[6] = int[6](0, 1, 2, 0, 2, 3);
    int cell = gl_VertexID / 6, k = corner[gl_VertexID % 6];
    ivec2 at = ivec2(cell % uGrid.x + ((k == 1 || k == 2) ? 1 : 0), cell / uGrid.x + (k >= 2 ? 1 : 0));
    vec2 ndc = vec2(at) / vec2(uGrid) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float up = max(dir.y, 0.0);
    vec3 day = mix(uDayHorizon, uDayTop, pow(up, 0.55));
    vec3 night = uNightColor.rgb * (0.55 + 0.45 * up);
    vec3 sky = mix(night, day, clamp(uDayBlend, 0.0, 1.0));
    float haze = pow(1.0 - up, max(uFogPower, 0.05));
    float s = max(dot(dir, -uSunDirection), 0.0);
    float glow = pow(s, 24.0) * 0.18 * clamp(uDayBlend, 0.0, 1.0);
    vSky = mix(sky, uFogColor.rgb, clamp(haze * uFogColor.a, 0.0, 1.0)) + uSunColor * glow;
    gl_Position = vec4(ndc, 0.99999, 1.0);  // just inside the far plane, behind everything drawn
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vSky;
out vec4 outColor;
void main() {
    outColor = vec4(vSky, 1.0);
}
)";

// The sun's disc: a quad a little wider than the disc around where the sun is, at the far plane,
// added over the sky (kSunQuadHalfWidth in the sky's units).
const char* const kSunVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform float uHalfWidth;
out vec3 vDirection;
void main() {
    const vec2 corner[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0),
                                   vec2(1.0, 1.0), vec2(-1.0, 1.0));
    vec3 toSun = -uSunDirection;
    vec3 side = normalize(cross(toSun, abs(toSun.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 rise = cross(side, toSun);
    vec2 c = corner[gl_VertexID];
    vDirection = toSun + (side * c.x + rise * c.y) * uHalfWidth;
    vec4 clip = uViewProjection * vec4(vDirection, 0.0);  // a direction: a point at infinity
    gl_Position = vec4(clip.xy, clip.w * 0.99999, clip.w);
}
)";

const char* const kSunFragment = R"(#version 330 core
in vec3 vDirection;
out vec4 outColor;
uniform float uDayBlend;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
void main() {
    float s = max(dot(normalize(vDirection), -uSunDirection), 0.0);
    outColor = vec4(uSunColor * smoothstep(0.9985, 0.9992, s) * 0.8 * clamp(uDayBlend, 0.0, 1.0), 1.0);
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
