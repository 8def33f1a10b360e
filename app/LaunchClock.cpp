#include "app/LaunchClock.h"

#include <time.h>

#include <chrono>

#include "engine/core/Log.h"

namespace app {

namespace {
const std::chrono::steady_clock::time_point kLaunched = std::chrono::steady_clock::now();
bool g_firstFrameLogged = false;
}  // namespace

double LaunchClock::MillisecondsSinceLaunch() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunched).count();
}

void LaunchClock::FirstFrameDone() {
    if (g_firstFrameLogged) return;
    g_firstFrameLogged = true;
    // The main thread's own time too: on a busy machine the wall time mostly measures the others.
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const double cpuMs = double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6;
    eng::Log::Info("start-up: first frame {:.0f} ms after launch ({:.0f} ms busy on the main thread)",
                   MillisecondsSinceLaunch(), cpuMs);
}

}  // namespace app
