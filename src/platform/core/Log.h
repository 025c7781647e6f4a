#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skyhop {

// The game's diagnostic log: information and warning lines, kept in memory so that tests and
// scenarios can ask how often a line was written. Warnings are also written to stderr; the
// information lines (what the rules did: "paused pressed") only when asked for.
class Log {
public:
    enum class Level { Info, Warning };

    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string_view text);
    void warning(std::string_view text);

    // How many times exactly this text was written, at either level.
    int count(std::string_view text) const;
    const std::vector<Line>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

    // Tests and benchmarks turn the stderr echo off; the lines are still kept.
    void setEcho(bool echo) { echo_ = echo; }
    // Information lines go to stderr too, for a player or developer who asks to see them.
    void setEchoInfo(bool echo) { echoInfo_ = echo; }

private:
    void write(Level level, std::string_view text);

    std::vector<Line> lines_;
    bool echo_ = true;
    bool echoInfo_ = false;
};

}  // namespace skyhop
