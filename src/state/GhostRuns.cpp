/*
 * Keeps the best run of each level in the ghost_runs table. stored() loads and decodes a row,
 * best() passes it on only if the build version and course still match, and offer() writes a run
 * that beats what best() returns. A row that fails a check goes through drop(), which warns and
 * deletes it, so a stale or damaged run does not block a new one.
 */
#include "state/GhostRuns.h"

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace skyhop {

namespace {

std::string levelName(int level) { return "the ghost of scene " + std::to_string(level); }

}  // namespace

std::string_view GhostRuns::buildVersion() { return SKYHOP_VERSION; }

std::optional<GhostRun> GhostRuns::stored(int level) {
    try {
        Statement query = store_->database().prepare(
            "SELECT version, course, steps, gems, won, track, input FROM ghost_runs WHERE level = ?1");
        query.bindInteger(1, level);
        if (!query.step()) return std::nullopt;
        GhostRun run;
        run.level = level;
        run.version = std::string(query.columnText(0));
        // The unsigned checksum is stored as a signed integer; the casts here and in offer() bring
        // the same 64 bits back.
        run.course = static_cast<std::uint64_t>(query.columnInteger(1));
        run.steps = static_cast<int>(query.columnInteger(2));
        run.gems = static_cast<int>(query.columnInteger(3));
        run.won = query.columnInteger(4) != 0;
        std::optional<std::vector<GhostFrame>> track = decodeGhostTrack(query.columnBlob(5));
        run.input = std::string(query.columnText(6));
        // An empty track is treated as damaged, so callers get a run with at least one frame.
        if (!track || track->empty()) {
            drop(level, "it is damaged");
            return std::nullopt;
        }
        run.track = std::move(*track);
        return run;
    } catch (const StoreError& error) {
        log_->warning(levelName(level) + " cannot be read: " + error.what());
        return std::nullopt;
    }
}

std::optional<GhostRun> GhostRuns::best(int level, std::uint64_t course) {
    std::optional<GhostRun> run = stored(level);
    if (!run) return std::nullopt;
    if (run->version != buildVersion()) {
        drop(level, "it was played on another build (" + run->version + ")");
        return std::nullopt;
    }
    if (run->course != course) {
        drop(level, "its course has changed");
        return std::nullopt;
    }
    return run;
}

bool GhostRuns::offer(const GhostRun& run) {
    const std::optional<GhostRun> kept = best(run.level, run.course);
    // An equal run does not beat the kept one, so the older stays.
    if (kept && !run.beats(*kept)) return false;
    return store_->writeAlongside("ghost_runs", [&] {
        Statement upsert = store_->database().prepare(
            "INSERT OR REPLACE INTO ghost_runs (level, version, course, steps, gems, won, track, input)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        // The version is stored as given, so the run must carry buildVersion() or the next best()
        // drops it.
        upsert.bindInteger(1, run.level).bindText(2, run.version);
        upsert.bindInteger(3, static_cast<std::int64_t>(run.course)).bindInteger(4, run.steps);
        upsert.bindInteger(5, run.gems).bindInteger(6, run.won ? 1 : 0);
        upsert.bindBlob(7, encodeGhostTrack(run.track)).bindText(8, run.input);
        upsert.run();
    });
}

// Callers return nullopt whether or not the delete reaches the file.
void GhostRuns::drop(int level, const std::string& why) {
    log_->warning(levelName(level) + " is dropped: " + why);
    store_->writeAlongside("ghost_runs", [&] {
        Statement remove = store_->database().prepare("DELETE FROM ghost_runs WHERE level = ?1");
        remove.bindInteger(1, level);
        remove.run();
    });
}

}  // namespace skyhop
