#pragma once
// The C++20 coroutine names in std. The browser build's library (clang 14 with libc++ 13) still
// keeps them under std::experimental; the compiler accepts them from there.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
