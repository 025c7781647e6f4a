#pragma once

#include <filesystem>
#include <vector>

namespace skyhop {

// `skyhop validate [COURSE...]`: checks each course file (every shipped one when none is named)
// against the rules of a level and lets the bot play it with the standard ball. One line per
// course; exit 1 naming the levels that fail, 2 when a file cannot be parsed.
int runValidate(const std::vector<std::filesystem::path>& courses);

// `skyhop validate --human`: lets the bot with a person's limits play each course with `seeds`
// seeds and prints how many runs it won. The tutorial and the first three levels must be won in
// nine runs of ten, every other course in two of five; exit 1 naming those that are not.
int runHumanValidate(const std::vector<std::filesystem::path>& courses, int seeds);

}  // namespace skyhop
