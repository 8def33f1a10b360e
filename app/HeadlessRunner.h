#pragma once
// The headless frame loop: steps the scene by a fixed dt, as fast as it can, while the script runs.
#include "engine/console/ScriptRunner.h"
#include "engine/core/Scene.h"

namespace app {

class HeadlessRunner {
public:
    // The exit status: the script's (0 at its end or on quit, 2 on a failing line).
    static int Run(eng::Scene& scene, eng::ScriptRunner& script, double dt);
};

}  // namespace app
