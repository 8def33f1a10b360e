#pragma once
// Tunes the C library's allocator for a program that draws with software GL: without it the GL
// driver grows and shrinks its heap every frame (thousands of page faults a frame). Keeping freed
// memory for reuse instead of handing it back costs some resident memory and saves that time.
namespace eng {

// Call once at start-up, before the window opens. Does nothing where the allocator has no such knobs.
void TuneAllocatorForFrames();

}  // namespace eng
