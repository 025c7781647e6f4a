#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Reminders.h"
#include "app/Replay.h"
#include "app/ScenarioRunner.h"
#include "app/Screenshot.h"
#include "app/StopSignal.h"
#include "app/Validate.h"
#include "app/WindowedGame.h"
#include "platform/store/StoreError.h"

#include <iostream>

namespace {

int run(const skyhop::CommandLine& command) {
    using Action = skyhop::CommandLine::Action;
    switch (command.action) {
        case Action::Help:
            std::cout << skyhop::usage();
            return 0;
        case Action::Version:
            std::cout << "skyhop " << SKYHOP_VERSION << '\n';
            return 0;
        case Action::Scenario:
            return skyhop::runScenarios(command.files, command.options.dataDir);
        case Action::Screenshot:
            if (command.iconSize) return skyhop::writeIcon(*command.iconSize, command.files.front());
            return skyhop::takeScreenshot(command.options,
                                          {command.scene, command.scenario, command.frames, command.files.front()});
        case Action::Autoplay:
            return skyhop::runAutoplay({command.level, command.ball, command.runs, command.seed, command.options.dataDir});
        case Action::Reminders:
            return skyhop::listReminders(command.options, std::cout);
        case Action::Validate:
            return skyhop::runValidate(command.files);
        case Action::Replay:
            return skyhop::runReplay({command.level ? std::optional(command.level) : std::nullopt,
                                      command.files.empty() ? std::nullopt : std::optional(command.files.front()),
                                      command.check, command.options.dataDir});
        case Action::Play:
            return skyhop::playInWindow(command.options);
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    skyhop::StopSignal::install();
    try {
        return run(skyhop::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const skyhop::UsageError& error) {
        std::cerr << "skyhop: " << error.what() << "\n\n" << skyhop::usage();
    } catch (const skyhop::StoreError& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
    }
    return 2;
}
