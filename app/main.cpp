// Greenplot: parse the command line, plug the game in, run.
#include "app/GameApp.h"
#include "app/GreenplotGame.h"
#include "app/Options.h"
#include "engine/core/Allocator.h"
#include "engine/platform/Device.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (const auto exitCode = app::ParseAppOptions(argc, argv, options)) return *exitCode;
    if (eng::platform::Device::PrefersTouch()) options.touch = true;  // a phone's browser
    if (!options.headless) eng::TuneAllocatorForFrames();
    app::GreenplotGame game;
    return app::GameApp(options, game).Run();
}
