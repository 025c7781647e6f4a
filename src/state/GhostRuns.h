#pragma once

#include "state/GhostRun.h"

#include <optional>

namespace skyhop {

class Log;
class PreferenceStore;

// The best run of each level, in the store's table of its own. A run that no longer fits its
// level (another build, a changed course) or a row that cannot be read is dropped with one warning,
// and the rest of the store is left as it is.
class GhostRuns {
public:
    GhostRuns(PreferenceStore& store, Log& log) : store_(&store), log_(&log) {}

    // The level's run, when it was played on this build and this course.
    std::optional<GhostRun> best(int level, std::uint64_t course);
    // Keeps the run when the level has none that fits, or when it beats the one kept. Returns
    // whether it was kept.
    bool offer(const GhostRun& run);

    // The level's run whatever it was played on (for watching it again); nullopt when there is
    // none or it cannot be read.
    std::optional<GhostRun> stored(int level);

    // The build's version that runs are kept under.
    static std::string_view buildVersion();

private:
    void drop(int level, const std::string& why);

    PreferenceStore* store_;
    Log* log_;
};

}  // namespace skyhop
