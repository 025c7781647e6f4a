#pragma once

#include <functional>
#include <memory>
#include <string>

namespace skyhop {

// How a windowed game's frames are driven. On the desktop a plain loop runs them; in the browser
// the page must hand control back between frames, so the browser's animation frames call each
// one, and the page's own events (hidden, closed) reach the game between them.
struct MainLoop {
    // One frame; false once the game should end.
    std::function<bool()> frame;
    // After the last frame: saves what must be saved and gives the exit status.
    std::function<int()> finish;
    // The player left the game at once: the page was hidden (another app, another tab) or closed.
    // The browser may run no frame until it comes back, so this runs outside any frame.
    std::function<void()> sentAway;
    // A short JSON summary of the game for the page's tests.
    std::function<std::string()> state;
    // What the callbacks play on, kept for as long as the loop runs.
    std::shared_ptr<void> owner;
};

// Runs the loop's frames until frame() is false, then finish(), and returns its status. In the
// browser it returns 0 at once and the frames go on until the page closes.
int runMainLoop(MainLoop loop);

}  // namespace skyhop
