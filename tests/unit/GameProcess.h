#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace skyhop {

// The real binary, started as a user starts it, so that a test can send it signals.
class GameProcess {
public:
    // What the process is started with beyond its arguments: variables set (or, with an empty
    // value, unset) in its environment, and a file that takes its stdout and stderr.
    struct Setup {
        std::vector<std::pair<std::string, std::string>> environment;
        std::filesystem::path output;
    };

    explicit GameProcess(std::vector<std::string> arguments, const Setup& setup = {}) {
        arguments.insert(arguments.begin(), SKYHOP_BINARY);
        pid_ = fork();
        if (pid_ == 0) {
            for (const auto& [name, value] : setup.environment)
                value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
            if (!setup.output.empty()) {
                const int output = open(setup.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                dup2(output, STDOUT_FILENO);
                dup2(output, STDERR_FILENO);
            }
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~GameProcess() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits until the file exists (the game has started far enough to make it); false if the
    // process ended first or a minute went by.
    bool waitFor(const std::filesystem::path& file) const {
        for (int tries = 0; tries < 6000; ++tries) {
            if (std::filesystem::exists(file)) return true;
            if (waitpid(pid_, nullptr, WNOHANG) != 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void send(int signal) const { kill(pid_, signal); }

    // The exit status; -1 when the process did not exit on its own (a signal killed it).
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
};

}  // namespace skyhop
