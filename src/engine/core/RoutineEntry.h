#pragma once
// The scene's bookkeeping of one running routine (internal to the engine core).
#include <cstdint>
#include "engine/core/Coroutine.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Component;
}

namespace eng::detail {

enum class WaitKind { Running, Frame, GameTime, RealTime, Done };

struct RoutineEntry {
    bool finished() const { return stopped || wait == WaitKind::Done; }
    uint64_t id = 0;
    Ref<Component> owner;
    Routine::Handle root;             // owned: destroyed with the entry
    std::coroutine_handle<> current;  // innermost routine to resume
    WaitKind wait = WaitKind::Running;
    double until = 0.0;     // for GameTime / RealTime
    uint64_t frame = 0;     // for Frame: resume on a later frame than this
    bool stopped = false;   // stopped from outside (or by itself): never resumed again
    bool resuming = false;  // its frame is on the stack: stopping must wait
};

}  // namespace eng::detail
