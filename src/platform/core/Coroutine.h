#pragma once

// The coroutine library under one name: <coroutine> where the standard library has it, else the
// older <experimental/coroutine> of the same shape (the browser build's libc++).
#if __has_include(<coroutine>)
#include <coroutine>
namespace skyhop::coroutines {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace skyhop::coroutines
#else
#include <experimental/coroutine>
namespace skyhop::coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace skyhop::coroutines
#endif
