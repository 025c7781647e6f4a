// skyhop-window: the game in a window, screenshots and replays; skyhop starts it for those commands
// and it takes the whole command line as skyhop does.
#include "app/CommandMain.h"
#include "app/Replay.h"
#include "app/Screenshot.h"
#include "app/WindowedGame.h"

#include <SDL.h>

namespace {

int runWindowCommand(const skyhop::CommandLine& command) {
    using Action = skyhop::CommandLine::Action;
    if (command.action == Action::Screenshot)
        return skyhop::takeScreenshot(command.options,
                                      {command.scene, command.scenario, command.frames, command.files.front()});
    if (command.action == Action::Replay)
        return skyhop::runReplay({command.level ? std::optional(command.level) : std::nullopt,
                                  command.files.empty() ? std::nullopt : std::optional(command.files.front()),
                                  command.check, command.options.dataDir});
    return skyhop::playInWindow(command.options);
}

}  // namespace

int main(int argc, char** argv) {
    // SDL would turn SIGINT and SIGTERM into a quit event of the window only; the game's own
    // handlers end every loop alike.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return skyhop::commandMain(argc, argv, runWindowCommand);
}
