// Greenplot: parse the command line, plug the game in, run.
#include "app/DefaultGame.h"
#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (const auto exitCode = app::ParseAppOptions(argc, argv, options)) return *exitCode;
    app::DefaultGame game;
    return app::GameApp(options, game).Run();
}
