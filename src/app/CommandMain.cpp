#include "app/CommandMain.h"

#include "app/Autoplay.h"
#include "app/Reminders.h"
#include "app/ScenarioRunner.h"
#include "app/StopSignal.h"
#include "app/Validate.h"
#include "platform/store/StoreError.h"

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
            return runAutoplay({command.level, command.ball, command.runs, command.seed, command.options.dataDir});
        case Action::Reminders:
            return listReminders(command.options, std::cout);
        case Action::Validate:
            return runValidate(command.files);
        case Action::Screenshot:
        case Action::Replay:
        case Action::Play:
            return window(command);
    }
    return 2;
}

}  // namespace

int commandMain(int argc, char** argv, const WindowCommand& window) {
    StopSignal::install();
    try {
        return run(CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc)), window);
    } catch (const UsageError& error) {
        std::cerr << "skyhop: " << error.what() << "\n\n" << usage();
    } catch (const StoreError& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
    }
    return 2;
}

}  // namespace skyhop
