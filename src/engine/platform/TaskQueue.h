#pragma once
// Work to run soon on the one thread, between frames rather than inside one (the browser build's
// stand-in for a worker thread). Desktop builds have threads for such work and run tasks at once.
#include <functional>

namespace eng::platform {

class TaskQueue {
public:
    // Runs `task` after the current frame (browser) or at once (desktop).
    static void Post(std::function<void()> task);
};

}  // namespace eng::platform
