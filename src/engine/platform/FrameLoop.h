#pragma once
// Runs frames until one returns an exit status. On the desktop that is a plain loop; in the browser
// the page's frame callback calls each frame, this function never returns, and the status ends the
// program when it comes.
#include <functional>
#include <optional>

namespace eng::platform {

using Frame = std::function<std::optional<int>()>;

int RunFrameLoop(Frame frame);

// True where the display paces the frames itself (the browser): a frame must then never sleep.
bool FramesArePaced();

}  // namespace eng::platform
