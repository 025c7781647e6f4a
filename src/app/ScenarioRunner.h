#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace skyhop {

// `skyhop scenario FILE...`: plays each file headless in order and prints the failed
// expectations and a closing "N passed, N failed". Returns the exit status: 0 all passed,
// 1 some failed, 2 a file could not be read or parsed.
int runScenarios(const std::vector<std::filesystem::path>& files,
                 const std::optional<std::filesystem::path>& dataDir);

}  // namespace skyhop
