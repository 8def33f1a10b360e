#pragma once
// The console's fixed commands: timing (wait, frames), scripted input (key, hold, pointer, click,
// scroll), quit, and placeholders that answer "not available yet" for the commands a game
// subsystem or the window provides later (aim, ui, tp, give, coins, clock, save, screenshot).
#include "engine/console/Console.h"
#include "engine/input/ScriptedInputSource.h"

namespace eng {

// `input` must outlive the console's use of these commands.
void RegisterCoreCommands(Console& console, ScriptedInputSource& input);

}  // namespace eng
