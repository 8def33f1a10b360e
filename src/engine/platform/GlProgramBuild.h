#pragma once
// Compiling and linking a GLSL program from a header (the build's dialect, GlDialect.h) and the
// two shaders' sources: what the world's and the interface's programs share.
#include <epoxy/gl.h>

#include <string>

namespace eng::platform {

// The linked program, or 0 with the compiler's or linker's words in `error`.
inline GLuint BuildGlProgram(const char* header, const char* vertex, const char* fragment,
                             std::string& error) {
    const auto compile = [&](GLenum kind, const char* source) -> GLuint {
        const GLuint shader = glCreateShader(kind);
        const char* parts[] = {header, source};
        glShaderSource(shader, 2, parts, nullptr);
        glCompileShader(shader);
        GLint ok = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok) return shader;
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    };
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program);
    return 0;
}

}  // namespace eng::platform
