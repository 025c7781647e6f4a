/*
 * Takes the program from its arguments to an exit status. Headless commands run here, while play,
 * screenshot and a replay without --check go to the window callback, whose result becomes the
 * status. Usage, store and file system errors are printed to standard error and end in status 2;
 * other exceptions pass through to the caller.
 */
#include "app/CommandMain.h"

#include "app/Autoplay.h"
#include "app/Reminders.h"
#include "app/Replay.h"
#include "app/ScenarioRunner.h"
#include "app/StopSignal.h"
#include "app/Validate.h"
#include "platform/core/PrintableText.h"
#include "platform/store/StoreError.h"

#include <filesystem>

#include <iostream>

namespace skyhop {

namespace {

int run(const CommandLine& command, const WindowCommand& window) {
    using Action = CommandLine::Action;
    switch (command.action) {
        case Action::Help:
            std::cout << usage();
            return 0;
        case Action::Version:
            std::cout << "skyhop " << SKYHOP_VERSION << '\n';
            return 0;
        case Action::Scenario:
            return runScenarios(command.files, command.options.dataDir);
        case Action::Autoplay:
            return runAutoplay({command.level, command.ball, command.runs, command.seed, command.options.dataDir, command.human});
        case Action::Reminders:
            return listReminders(command.options, std::cout);
        case Action::Validate:
            return command.human ? runHumanValidate(command.files, command.seeds) : runValidate(command.files);
        case Action::Replay:
            // A checked replay runs headless; a watched one needs the window, which gets the whole
            // command.
            return command.check ? checkReplay(replayRequest(command)) : window(command);
        case Action::Screenshot:
        case Action::Play:
            return window(command);
    }
    // Each case above returns, so this is reached only by a value outside the enum.
    return 2;
}

}  // namespace

int commandMain(int argc, char** argv, const WindowCommand& window) {
    // Comes first, so that it is done before any command starts.
    StopSignal::install();
    try {
        // Leaves out argv[0], the program's name, so parse sees the command word first.
        return run(CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc)), window);
    } catch (const UsageError& error) {
        std::cerr << "skyhop: " << error.what() << "\n\n" << usage();
    } catch (const StoreError& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
    } catch (const std::filesystem::filesystem_error& error) {
        // A data folder or a temporary folder that cannot be used: a path too long, a loop of links.
        std::cerr << "skyhop: cannot use " << printable(error.path1().string()) << ": " << error.code().message() << '\n';
    }
    return 2;
}

}  // namespace skyhop
