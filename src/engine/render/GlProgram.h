#pragma once
// A linked GLSL program with its uniform locations looked up once by name.
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with the compiler's or linker's words in `error`, when the sources do not build.
    bool Build(const char* vertex, const char* fragment, std::string& error);
    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    GLint Location(std::string_view uniform);
    void Set(std::string_view uniform, int v) { glUniform1i(Location(uniform), v); }
    void Set(std::string_view uniform, float v) { glUniform1f(Location(uniform), v); }
    void Set(std::string_view uniform, Vec3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    void Set(std::string_view uniform, Vec4 v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
    void Set(std::string_view uniform, const Mat4& m) {
        glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &m[0][0]);
    }

private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace eng
