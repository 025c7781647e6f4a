// skyhop-window: the game in a window, screenshots and replays' films; skyhop starts it for those commands and
// it takes the whole command line as skyhop does.
#include "app/CommandMain.h"
#include "app/ReplayFilm.h"
#include "app/Screenshot.h"
#include "app/WindowedGame.h"

#include <SDL.h>

namespace {

int runWindowCommand(const skyhop::CommandLine& command) {
    if (command.action == skyhop::CommandLine::Action::Replay) return skyhop::watchReplay(skyhop::replayRequest(command));
    if (command.action == skyhop::CommandLine::Action::Screenshot && command.iconSize)
        return skyhop::writeIcon(*command.iconSize, command.files.front());
    if (command.action == skyhop::CommandLine::Action::Screenshot)
        return skyhop::takeScreenshot(command.options,
                                      {command.scene, command.scenario, command.frames, command.files.front(),
                                       command.shotWidth, command.shotHeight});
    return skyhop::playInWindow(command.options);
}

}  // namespace

int main(int argc, char** argv) {
    // SDL would turn SIGINT and SIGTERM into a quit event of the window only; the game's own
    // handlers end every loop alike.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return skyhop::commandMain(argc, argv, runWindowCommand);
}
