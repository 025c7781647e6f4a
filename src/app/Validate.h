#pragma once

#include <filesystem>
#include <vector>

namespace skyhop {

// `skyhop validate [COURSE...]`: checks each course file (every shipped one when none is named)
// against the rules of a level and lets the bot play it with the standard ball. One line per
// course; exit 1 naming the levels that fail, 2 when a file cannot be parsed.
int runValidate(const std::vector<std::filesystem::path>& courses);

}  // namespace skyhop
