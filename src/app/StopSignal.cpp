/*
 * Keeps the latest stop signal in one atomic that the game's loops poll; zero means that none has
 * arrived.
 */
#include "app/StopSignal.h"

#include <atomic>
#include <csignal>

namespace skyhop {

namespace {

// The one thing a signal handler may safely touch.
std::atomic<int> received{0};
// An atomic built on a lock could deadlock if the handler interrupted the thread holding it.
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void noteSignal(int signal) { received.store(signal); }

}  // namespace

void StopSignal::install() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool StopSignal::requested() { return received.load() != 0; }

int StopSignal::exitStatus() { return 128 + received.load(); }

}  // namespace skyhop
