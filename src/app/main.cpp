// skyhop: the game's command line. Headless work (scenarios, the bot, validate, reminders) runs
// here, in a binary that loads none of the window's libraries (SDL, its mixer and fonts, GL
// loading), which would be most of a headless start and half its memory. The window and
// screenshots run in skyhop-window beside it, which takes the same command line.
#include "app/CommandMain.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace {

int inWindowBinary(char** argv) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto windowBinary = (error ? std::filesystem::path(argv[0]) : self).parent_path() / "skyhop-window";
    execv(windowBinary.c_str(), argv);
    std::cerr << "skyhop: cannot start " << windowBinary.string() << ": " << std::strerror(errno) << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    return skyhop::commandMain(argc, argv, [argv](const skyhop::CommandLine&) { return inWindowBinary(argv); });
}
