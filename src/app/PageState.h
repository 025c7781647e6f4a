#pragma once

#include <string>

namespace skyhop {

class Engine;

// The game at a glance as one line of JSON, for the browser page's tests: the scene, the game
// steps run so far (60 a second), the time scale, the ball's lane (null off the courses), the
// run's steps, the saved balances, whether the daily reward calendar is open, the GUI buttons
// the last frame drew, with their centres, and how many pixels wide it drew the world.
std::string pageState(Engine& engine, int worldWidth);

}  // namespace skyhop
