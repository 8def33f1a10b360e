/*
 * Lets the script act before each step, so once it finishes the scene steps no further.
 */
#include "app/HeadlessRunner.h"

namespace app {

int HeadlessRunner::Run(eng::Scene& scene, eng::ScriptRunner& script, double dt) {
    for (;;) {
        script.BeginFrame();
        if (script.finished()) return script.exitCode();
        scene.Step(dt);
        script.AfterFrame(dt);
    }
}

}  // namespace app
