/*
 * Alternates script and scene until the script finishes, checked before Step so no frame runs past
 * its end.
 */
#include "app/HeadlessRunner.h"

#include "app/LaunchClock.h"

namespace app {

int HeadlessRunner::Run(eng::Scene& scene, eng::ScriptRunner& script, double dt) {
    for (;;) {
        script.BeginFrame();
        if (script.finished()) return script.exitCode();
        scene.Step(dt);
        LaunchClock::FirstFrameDone();
        script.AfterFrame(dt);
    }
}

}  // namespace app
