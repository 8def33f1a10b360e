#pragma once
// How long the program took from its launch to its first frame: one log line for players and
// maintainers who wonder why a start is slow (and the start-up benchmark reads it).
namespace app {

class LaunchClock {
public:
    // Milliseconds since the program's static initialisation, the nearest point to its launch.
    static double MillisecondsSinceLaunch();
    // Logs "start-up: first frame ... ms after launch" once; later calls do nothing.
    static void FirstFrameDone();
};

}  // namespace app
