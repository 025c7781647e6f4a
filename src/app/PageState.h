#pragma once

#include <string>

namespace skyhop {

class Engine;

// The game at a glance as one line of JSON, for the browser page's tests: the scene, the game
// steps run so far (60 a second), the time scale, the ball's lane (null off the courses), the
// run's steps, the saved balances, whether the daily reward calendar is open, and the GUI buttons
// the last frame drew, with their centres.
std::string pageState(Engine& engine);

}  // namespace skyhop
