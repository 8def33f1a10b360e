#include "engine/platform/FrameLoop.h"

#include <cstdlib>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::platform {

#ifdef __EMSCRIPTEN__

namespace {
void CallFrame(void* arg) {
    static bool first = true;
    auto* frame = static_cast<Frame*>(arg);
    if (const std::optional<int> code = (*frame)()) {
        emscripten_cancel_main_loop();
        std::exit(*code);
    }
    if (first) {
        first = false;
        // The page takes its loading panel away and notes the time.
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}
}  // namespace

int RunFrameLoop(Frame frame) {
    // Kept for the life of the page: the browser calls it back after this call has unwound.
    auto* kept = new Frame(std::move(frame));
    emscripten_set_main_loop_arg(CallFrame, kept, 0, 1);
    return 0;  // not reached: the browser owns the loop
}

bool FramesArePaced() {
    return true;
}

#else

int RunFrameLoop(Frame frame) {
    for (;;) {
        if (const std::optional<int> code = frame()) return *code;
    }
}

bool FramesArePaced() {
    return false;
}

#endif

}  // namespace eng::platform
