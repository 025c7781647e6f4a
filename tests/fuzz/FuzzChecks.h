#pragma once

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

namespace skyhop::fuzz {

// Stops the run loudly: libFuzzer keeps the input that got here as a crash.
[[noreturn]] inline void fault(const std::string& what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what.c_str());
    std::abort();
}

// An error about a text must read "FILE:LINE:COLUMN: message", the line within the text (or one
// past its end) and the column from 1.
inline void checkErrorPlace(std::string_view message, std::string_view file, std::string_view text) {
    static const std::regex place("^([0-9]+):([0-9]+): .+", std::regex::extended);
    const std::string prefix = std::string(file) + ":";
    std::smatch match;
    const std::string rest(message.substr(std::min(prefix.size(), message.size())));
    if (message.substr(0, prefix.size()) != prefix || !std::regex_match(rest, match, place))
        fault("error without file, line and column: " + std::string(message));
    const long line = std::strtol(match[1].str().c_str(), nullptr, 10);
    const long column = std::strtol(match[2].str().c_str(), nullptr, 10);
    long lines = 1;
    for (const char c : text) lines += c == '\n';
    if (line < 1 || line > lines || column < 1) fault("error at no place of the text: " + std::string(message));
}

}  // namespace skyhop::fuzz
