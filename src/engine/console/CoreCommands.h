#pragma once
// The console's fixed commands: timing (wait, frames), scripted input (key, hold, pointer, click,
// scroll), quit, and placeholders that answer "not available yet" for the commands a game
// subsystem or the window provides later (aim, ui, tp, give, coins, clock, save, screenshot).
#include <cstdint>

#include "engine/console/Console.h"
#include "engine/input/ScriptedInputSource.h"

namespace eng {

// The longest `wait` and `hold`: a day, in seconds; and the most frames `frames` lets pass, a day
// at 60 frames a second.
constexpr double kMaxScriptSeconds = 86400.0;
constexpr int64_t kMaxScriptFrames = 86400 * 60;

// `input` must outlive the console's use of these commands.
void RegisterCoreCommands(Console& console, ScriptedInputSource& input);

}  // namespace eng
