#pragma once
// Uploading a frame's data without waiting for the GL thread. Desktop Mesa runs GL calls on a
// thread of its own; it copies a small glBufferSubData into its queue, and a larger one at a
// non-zero offset into an upload buffer of its own, but before a large glBufferData with data or a
// large glBufferSubData at offset 0 it waits for everything queued (the whole world, late in a frame).
// So the storage is renewed empty and filled in two pieces: the first few kilobytes at 0, the rest
// after them. Elsewhere (the browser) the two pieces cost what one would.
#include <epoxy/gl.h>

#include <cstddef>

namespace eng::platform {

// Fills the buffer bound to `target` with `bytes` of `data`, replacing its storage.
inline void UploadWithoutWaiting(GLenum target, const void* data, size_t bytes,
                                 GLenum usage = GL_STREAM_DRAW) {
    constexpr size_t kQueued = 4096;  // well inside what the queue takes in one command
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, usage);
    if (bytes == 0 || !data) return;
    const auto* p = static_cast<const unsigned char*>(data);
    const size_t first = bytes < kQueued ? bytes : kQueued;
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(first), p);
    if (bytes > first)
        glBufferSubData(target, static_cast<GLintptr>(first), static_cast<GLsizeiptr>(bytes - first),
                        p + first);
}

}  // namespace eng::platform
