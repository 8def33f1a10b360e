#pragma once
// Mesa's software GL (llvmpipe) shades pixels on threads of its own, but fetches and shades the
// vertices, sets the triangles up and sorts them into tiles on the thread that calls GL: the
// game's. Asked before the first GL context, Mesa runs that work on a thread of its own instead
// (its GL thread), so the game's own frame work and the driver's overlap.
#include <filesystem>
#include <string>

namespace eng::software_gl {

// Whether the GL about to be opened is Mesa's software one: asked for (LIBGL_ALWAYS_SOFTWARE,
// GALLIUM_DRIVER=llvmpipe or softpipe), or `devices` holds no GPU render node to open.
bool Expected(const std::filesystem::path& devices = "/dev/dri");

// Call before the first GL context of the process. When the GL will be software, turns on Mesa's
// GL thread unless the player set mesa_glthread already; returns what was set ("" for nothing).
std::string TuneBeforeContext(const std::filesystem::path& devices = "/dev/dri");

}  // namespace eng::software_gl
