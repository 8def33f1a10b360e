#include "engine/uidraw/UiGlProgram.h"

namespace eng {

namespace {

GLuint Compile(GLenum kind, const char* header, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* parts[] = {header, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error += std::string(kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
    }
    return shader;
}

}  // namespace

UiGlProgram::~UiGlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool UiGlProgram::Build(const char* header, const char* vertex, const char* fragment, std::string& error) {
    error.clear();
    const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertex, error);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragment, error);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok && error.empty()) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
    }
    if (!ok || !error.empty()) {
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

}  // namespace eng
