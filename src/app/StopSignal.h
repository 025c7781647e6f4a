#pragma once

namespace skyhop {

// SIGINT, SIGTERM and SIGHUP (the terminal closed) ask the game to end: the handler only notes the
// signal, and the loops of the window, the screenshot and the bot look at it between frames and
// end cleanly, the store checkpointed, with the status a shell expects of a program ended by that
// signal.
class StopSignal {
public:
    // Installs the handlers, before SDL starts; skyhop-window tells SDL to leave them in place.
    static void install();
    static bool requested();
    // 128 + the signal's number: 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP.
    static int exitStatus();
};

}  // namespace skyhop
