/*
 * Hands control between nested routines and records in their shared RoutineEntry what the chain
 * waits for. `current` names the innermost routine, which the Scene resumes; the waits store a
 * deadline or frame number that RunRoutines tests. A routine that ends passes control to the
 * caller awaiting it, or marks the entry Done.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/Time.h"

namespace eng {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    detail::RoutineEntry* e = h.promise().entry;
    if (auto next = h.promise().continuation) {
        // The caller may free the finished routine's frame as soon as it goes on, so `current`
        // must leave it first.
        if (e) e->current = next;
        return next;
    }
    if (e) e->wait = detail::WaitKind::Done;
    return std::noop_coroutine();
}

// Final suspension still follows, and without a continuation it takes the Done branch, so
// Scene::CleanupRoutines frees the chain from its root.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error("a timed routine failed: {}", ex.what());
    } catch (...) {
        Log::Error("a timed routine failed");
    }
    // The whole routine ends, callers included.
    continuation = {};
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
    detail::RoutineEntry* e = caller.promise().entry;
    // The awaited routine shares the caller's entry, so a wait inside it holds up the whole chain.
    handle_.promise().entry = e;
    handle_.promise().continuation = caller;
    if (e) {
        e->current = handle_;
        e->wait = detail::WaitKind::Running;
    }
    return handle_;
}

void GameSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    detail::RoutineEntry* e = h.promise().entry;
    e->current = h;
    e->wait = detail::WaitKind::GameTime;
    // A wait of zero seconds can come due in the same frame if the routine started during the
    // ticks.
    e->until = Time::timeAsDouble() + seconds;
}

void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    detail::RoutineEntry* e = h.promise().entry;
    e->current = h;
    e->wait = detail::WaitKind::RealTime;
    e->until = Time::unscaledTimeAsDouble() + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    detail::RoutineEntry* e = h.promise().entry;
    e->current = h;
    e->wait = detail::WaitKind::Frame;
    e->frame = Time::frameCount();
}

}  // namespace eng
