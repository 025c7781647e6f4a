#pragma once

#include "app/Replay.h"

namespace skyhop {

// `skyhop replay` in a window: the level's best run or the session file as a film, at the frame
// rate it was played at. Escape pauses it, Escape again stops it, any other key or a click plays
// on. Returns the exit status: 0 once watched or stopped, 1 when the level's run did not reach its
// recorded end, 2 when there is nothing to play or no window can open.
int watchReplay(const ReplayRequest& request);

}  // namespace skyhop
