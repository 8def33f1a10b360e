/*
 * Lets the page's JavaScript run console commands a line at a time. ExposeConsoleToPage keeps a
 * bare pointer to the console, which must outlive the page's calls, and adds a command that
 * reports a rectangle as JSON. Until then greenplot_console answers with an error.
 */
#include "app/web/PageConsole.h"

#include <emscripten.h>

#include <string>

#include <fmt/format.h>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {
eng::Console* pageConsole = nullptr;
std::string lastAnswer;
}  // namespace

void ExposeConsoleToPage(eng::Console& console) {
    pageConsole = &console;
    // Where an interface object is on screen, so the page's tests can touch it as a finger would.
    console.Register("uirect", "uirect OBJECT", [](const eng::CommandArgs& a) {
        if (a.size() != 1) return eng::CommandResult::BadUsage();
        eng::Scene* scene = eng::Scene::Current();
        eng::GameObject* o = scene ? scene->Find(a[0]) : nullptr;
        if (o == nullptr && scene) o = scene->FindByName(a[0]);
        const eng::RectTransform* rect = o ? o->GetComponent<eng::RectTransform>() : nullptr;
        if (!rect) return eng::CommandResult::Error(fmt::format("no interface object '{}'", a[0]));
        const eng::Rect r = rect->screenRect();
        // Doubled braces are fmt's escape for literal ones, so a width of 100 prints as
        // "width":100.0 inside one JSON object.
        return eng::CommandResult::Ok(
            fmt::format(R"({{"x":{:.1f},"y":{:.1f},"width":{:.1f},"height":{:.1f}}})", r.min.x, r.min.y,
                        r.size.x, r.size.y));
    });
}

}  // namespace app

// An error comes back as "error: <why>".
extern "C" EMSCRIPTEN_KEEPALIVE const char* greenplot_console(const char* line) {
    if (!app::pageConsole) return "error: the game has not started";
    const eng::CommandResult r = app::pageConsole->Execute(line);
    // Held in a global because the page receives a bare pointer; the next command overwrites the
    // text.
    app::lastAnswer = r.failed() ? "error: " + r.text : r.text;
    return app::lastAnswer.c_str();
}
