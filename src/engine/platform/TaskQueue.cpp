/*
 * Posts a task as a zero-delay browser callback, or runs it before returning on other builds.
 */
#include "engine/platform/TaskQueue.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::platform {

#ifdef __EMSCRIPTEN__
namespace {
void RunPosted(void* arg) {
    auto* task = static_cast<std::function<void()>*>(arg);
    (*task)();
    delete task;
}
}  // namespace

void TaskQueue::Post(std::function<void()> task) {
    // The callback takes a bare pointer, so the task lives on the heap until RunPosted deletes it.
    emscripten_async_call(RunPosted, new std::function<void()>(std::move(task)), 0);
}
#else
void TaskQueue::Post(std::function<void()> task) {
    task();
}
#endif

}  // namespace eng::platform
