// Greenplot: parse the command line, plug the game in, run.
#include <memory>

#include "app/GameApp.h"
#include "app/GreenplotGame.h"
#include "app/Options.h"
#include "engine/core/Allocator.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    eng::Log::SetDebugFromEnvironment();
    if (const auto exitCode = app::ParseAppOptions(argc, argv, options)) return *exitCode;
    if (eng::platform::Device::PrefersTouch()) options.touch = true;  // a phone's browser
    if (!options.headless) eng::TuneAllocatorForFrames();
    // On the heap: in the browser the frames run after main has returned to the page.
    auto game = std::make_unique<app::GreenplotGame>();
    return std::make_unique<app::GameApp>(options, *game)->Run();
}
