/*
 * Builds one GL program through the platform's builder and deletes it with the object; an id of
 * zero means none.
 */
#include "engine/uidraw/UiGlProgram.h"

#include "engine/platform/GlProgramBuild.h"

namespace eng {

UiGlProgram::~UiGlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool UiGlProgram::Build(const char* header, const char* vertex, const char* fragment, std::string& error) {
    error.clear();
    id_ = platform::BuildGlProgram(header, vertex, fragment, error);
    return id_ != 0;
}

}  // namespace eng
