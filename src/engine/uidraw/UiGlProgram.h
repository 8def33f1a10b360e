#pragma once
// A linked GLSL program of the interface's drawing. Its uniform locations are looked up when it is
// built and kept: a lookup while drawing would make the caller wait for GL's thread.
#include <epoxy/gl.h>

#include <string>

namespace eng {

class UiGlProgram {
public:
    UiGlProgram() = default;
    ~UiGlProgram();
    UiGlProgram(const UiGlProgram&) = delete;
    UiGlProgram& operator=(const UiGlProgram&) = delete;

    // Each shader is `header` followed by its source. False, with the compiler's or linker's
    // words in `error`, when they do not build.
    bool Build(const char* header, const char* vertex, const char* fragment, std::string& error);
    // For use right after Build only.
    GLint Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }
    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace eng
