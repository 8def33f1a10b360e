/*
 * Decides from environment variables and the device directory whether GL will run in software, and
 * if so sets a Mesa variable that has to be in place before the first context.
 */
#include "engine/render/SoftwareGl.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace eng::software_gl {

#ifndef __EMSCRIPTEN__
namespace {

std::string_view Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

bool HasRenderNode(const std::filesystem::path& devices) {
    std::error_code error;
    // Given an error_code, opening a missing directory yields the end iterator instead of
    // throwing, so it counts as having no render node.
    for (const auto& entry : std::filesystem::directory_iterator(devices, error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

}  // namespace
#endif

bool Expected(const std::filesystem::path& devices) {
#ifdef __EMSCRIPTEN__
    (void)devices;
    return false;  // the browser's GL is its own
#else
    const std::string_view forced = Env("LIBGL_ALWAYS_SOFTWARE");
    if (!forced.empty() && forced != "0" && forced != "false") return true;
    const std::string_view driver = Env("GALLIUM_DRIVER");
    if (driver == "llvmpipe" || driver == "softpipe") return true;
    return !HasRenderNode(devices);
#endif
}

std::string TuneBeforeContext(const std::filesystem::path& devices) {
#ifdef __EMSCRIPTEN__
    (void)devices;
    return {};
#else
    // Tested for null, not for content: a value the player set is kept even when it is empty or
    // "0".
    if (!Expected(devices) || std::getenv("mesa_glthread")) return {};
    ::setenv("mesa_glthread", "true", 0);
    return "mesa_glthread=true";
#endif
}

}  // namespace eng::software_gl
