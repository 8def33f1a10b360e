#include "engine/render/GlProgram.h"

#include <cstring>

#include "engine/platform/GlDialect.h"
#include "engine/platform/GlProgramBuild.h"

namespace eng {

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertex, const char* fragment, std::string& error) {
    // The build's dialect header goes in front; a version line a source still carries gives way to it.
    const auto body = [](const char* source) {
        if (std::strncmp(source, "#version", 8) != 0) return source;
        const char* lineEnd = std::strchr(source, '\n');
        return lineEnd ? lineEnd + 1 : "";
    };
    id_ = platform::BuildGlProgram(platform::kShaderHeader, body(vertex), body(fragment), error);
    return id_ != 0;
}

GLint GlProgram::Location(std::string_view uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // An unknown name gives -1, which is cached too; GL silently ignores uniform writes to
    // location -1.
    const GLint loc = glGetUniformLocation(id_, std::string(uniform).c_str());
    locations_.emplace(std::string(uniform), loc);
    return loc;
}

}  // namespace eng
