/*
 * Clears the old wait, then runs the coroutine until it suspends again.
 */
#include "platform/core/Routine.h"

namespace skyhop {

RoutineWait Routine::resume() {
    if (done()) return {};
    handle_.promise().wait = {};
    handle_.resume();
    return handle_.done() ? RoutineWait{} : handle_.promise().wait;
}

}  // namespace skyhop
