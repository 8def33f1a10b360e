#pragma once
// Parses the command line into AppOptions.
#include <filesystem>
#include <optional>

#include "app/AppOptions.h"

namespace app {

// Fills `out`; returns an exit status when the program should stop now (help: 0, a bad option:
// non-zero, with the message printed).
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);

// content/ next to the executable when there is one, else the installed content
// (../share/games/greenplot/content from the executable), else the source tree's content/.
std::filesystem::path DefaultContentDir();
// $XDG_DATA_HOME/greenplot (or ~/.local/share/greenplot).
std::filesystem::path DefaultDataDir();

}  // namespace app
