#pragma once
// The core's globals back to their start-up values: time, the shared random generator and its queued
// draws, the kept log lines and their printing, the main camera (a scene clears itself as current when
// it goes). Tests run it before each test, with the other libraries' resets, so no test sees what the
// last one left.
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace eng {

inline void ResetCoreGlobals() {
    Time::Reset();
    Random::Seed(12345u);
    Log::Clear();
    Log::SetPrintLevel(LogLevel::Info);
    Log::SetPrinting(true);
    Log::SetDebug(false);
    Camera::main = nullptr;
}

}  // namespace eng
