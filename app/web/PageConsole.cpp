#include "app/web/PageConsole.h"

#include <emscripten.h>

#include <string>

#include "engine/console/Console.h"

namespace app {

namespace {
eng::Console* pageConsole = nullptr;
std::string lastAnswer;
}  // namespace

void ExposeConsoleToPage(eng::Console& console) {
    pageConsole = &console;
}

}  // namespace app

// An error comes back as "error: <why>".
extern "C" EMSCRIPTEN_KEEPALIVE const char* greenplot_console(const char* line) {
    if (!app::pageConsole) return "error: the game has not started";
    const eng::CommandResult r = app::pageConsole->Execute(line);
    app::lastAnswer = r.failed() ? "error: " + r.text : r.text;
    return app::lastAnswer.c_str();
}
