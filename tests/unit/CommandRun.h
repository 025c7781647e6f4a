#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace skyhop {

// What a command of the command line did: its exit status and what it printed.
struct CommandRun {
    int status;
    std::string out;
    std::string err;

    // Runs the command with its output captured.
    template <class Command>
    static CommandRun of(Command command) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = command();
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        return {status, out, err};
    }
};

// Writes a text file for a test and returns its path.
inline std::filesystem::path writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
    return file;
}

}  // namespace skyhop
