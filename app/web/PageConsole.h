#pragma once
// The browser page's way into the console: greenplot_console(line) runs one command and returns
// its output, so the page's tests and testers can read `state` as a script would.
namespace eng {
class Console;
}

namespace app {
void ExposeConsoleToPage(eng::Console& console);
}
