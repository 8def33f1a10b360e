#pragma once
// Whether this build may start threads. The browser build runs on one thread (threads there need
// cross-origin isolation and ran slower than one thread), so work meant for a thread runs as a task.
namespace eng::platform {
#ifdef __EMSCRIPTEN__
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif
}  // namespace eng::platform
