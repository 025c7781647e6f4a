#pragma once

#include "app/LaunchOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace skyhop {

// Bad arguments: the message is printed with the usage, and the program exits 2.
class UsageError : public std::runtime_error {
public:
    // What the command line said is quoted printable, never as the raw bytes.
    explicit UsageError(const std::string& message);
};

// What the command line asks for.
struct CommandLine {
    enum class Action { Play, Help, Version, Scenario, Screenshot, Autoplay, Reminders, Validate, Replay };

    Action action = Action::Play;
    LaunchOptions options;
    // scenario files, the screenshot's output, courses to validate, or the session file to replay
    std::vector<std::filesystem::path> files;
    int scene = 0;
    std::optional<std::filesystem::path> scenario;  // screenshot of the state a scenario plays to
    int frames = 60;
    int shotWidth = 1080;  // the screenshot's size in pixels
    int shotHeight = 1920;
    std::optional<int> iconSize;  // screenshot of the game's icon instead, that many pixels square
    // autoplay, and replay of a level's best run
    int level = 0;
    int ball = 1;
    int runs = 1;
    std::uint32_t seed = 1;
    // replay: headless, whether the run reaches its recorded end
    bool check = false;
    // autoplay and validate: the bot plays with a person's limits; validate plays this many seeds
    bool human = false;
    int seeds = 20;

    static CommandLine parse(const std::vector<std::string>& arguments);
};

std::string usage();

}  // namespace skyhop
