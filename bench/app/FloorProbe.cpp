/*
 * Draws about a requested number of triangles as a grid of spheres, with one small program, one
 * mesh and a single instanced call. Build compiles the program and uploads the mesh, and must
 * succeed before Draw, which derives the instance count and grid from the triangle count and the
 * picture's shape. The vertex shader places each sphere from gl_InstanceID, so there is no
 * per-instance buffer. Building, drawing and destruction all need the GL context current.
 */
#include "FloorProbe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Primitives.h"

namespace bench {

namespace {

// Each instance is a unit sphere placed on a grid cell of the screen; the grid is as fine as the
// instance count needs, so the spheres together cover most of the screen whatever their number.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform ivec2 uGrid;
uniform float uAspect;
out vec3 vColor;
void main() {
    int column = gl_InstanceID % uGrid.x, row = gl_InstanceID / uGrid.x;
    vec2 cell = vec2(2.0) / vec2(uGrid);
    vec2 center = vec2(-1.0) + cell * (vec2(column, row) + 0.5);
    float radius = 0.5 * min(cell.x, cell.y * uAspect);
    vec3 n = normalize(aPosition);
    float light = 0.35 + 0.65 * max(dot(n, normalize(vec3(0.3, 0.8, -0.5))), 0.0);
    vColor = vec3(0.45, 0.7, 0.3) * light;
    gl_Position = vec4(center + aPosition.xy * vec2(radius / uAspect, radius) * 1.25,
                       0.5 + 0.4 * aPosition.z * 0.5 + 0.001 * float(row), 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

}  // namespace

FloorProbe::~FloorProbe() {
    glUseProgram(0);  // as the renderer: no deleted program left in use
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
}

bool FloorProbe::Build(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    const eng::Mesh mesh = eng::primitives::Icosphere(1);
    std::vector<float> positions;
    for (const eng::MeshVertex& v : mesh.vertices)
        positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(float)), positions.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glGenBuffers(1, &indices_);
    // The vertex array records this binding, so it has to be made while vao_ is bound; Draw then
    // gets the indices by binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    return true;
}

void FloorProbe::Draw(size_t triangles, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.75f, 0.86f, 0.95f, 1.f);
    // glClear obeys the depth mask: with depth writes off, the old depths would stay and hide new
    // spheres.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Rounded up to whole spheres, at least one, so the count drawn is never below the request:
    // with 80 triangles a sphere, 1000 would need 13.
    const size_t instances =
        std::max<size_t>(1, (triangles + trianglesPerInstance() - 1) / trianglesPerInstance());
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // Columns over rows follows the aspect, keeping cells roughly square on screen: 13 spheres at
    // 1280x720 give sqrt(13 * 1.78) = 4.8, so 5 columns.
    const int columns =
        std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(instances) * aspect))));
    // Rounded up so that the last, partly filled row still counts: 13 spheres in 5 columns take 3
    // rows, leaving two cells empty.
    const int rows =
        static_cast<int>((instances + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Back faces culled, as the game's are: half of the triangles reach the pixels.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    program_.Use();
    // Uniform calls act on the program in use, so this has to follow Use().
    glUniform2i(program_.Location("uGrid"), columns, rows);
    program_.Set("uAspect", aspect);
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances));
    glBindVertexArray(0);
}

}  // namespace bench
