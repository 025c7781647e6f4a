#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace skyhop {

// The real binary, started as a user starts it, so that a test can send it signals.
class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), SKYHOP_BINARY);
        pid_ = fork();
        if (pid_ == 0) {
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
