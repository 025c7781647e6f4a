#include "platform/store/Schema.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/store/Database.h"

namespace skyhop {

namespace {

// Step N brings a file from version N-1 to N. Append new steps (the services' tables) at the end;
// never change a step that has shipped, since files out there have already run it.
constexpr std::array<std::string_view, 8> steps = {
    // The game's preferences: one float or int per key. The value column has no declared type, so
    // SQLite keeps each value's own type (REAL or INTEGER), which is how a read tells them apart.
    // IF NOT EXISTS lets a hand-made version-0 file with the table open too.
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('real', 'integer'))"
    ") WITHOUT ROWID",
    // The house adverts' own state: how often each placement was shown, over all launches.
    "CREATE TABLE house_adverts (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
    // The rate prompt's own state: how often it was asked, when it asks again, whether it was answered.
    "CREATE TABLE rate_prompt (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
    // The analytics stand-in's events.
    "CREATE TABLE analytics_events (id INTEGER PRIMARY KEY, at INTEGER NOT NULL, name TEXT NOT NULL, detail TEXT NOT NULL)",
    // The reminders planned by the notification scheduler's stand-in; times in unix seconds.
    "CREATE TABLE reminders (id INTEGER PRIMARY KEY, title TEXT NOT NULL, text TEXT NOT NULL, small_icon TEXT NOT NULL,"
    " large_icon TEXT NOT NULL, custom_data TEXT NOT NULL, scheduled_at INTEGER NOT NULL, due_at INTEGER NOT NULL)",
    // The daily-reward calendar: claims made over all weeks, and the local day of the last one.
    "CREATE TABLE daily_reward (id INTEGER PRIMARY KEY CHECK (id = 1), claims INTEGER NOT NULL,"
    " last_claim_day INTEGER NOT NULL)",
    // Each level's best run, kept to race against: the build and the course it was played on, how far
    // it got, and its frames (the ball's track, and the input that replays it).
    "CREATE TABLE ghost_runs (level INTEGER PRIMARY KEY, version TEXT NOT NULL, course INTEGER NOT NULL,"
    " steps INTEGER NOT NULL, gems INTEGER NOT NULL, won INTEGER NOT NULL, track BLOB NOT NULL, input TEXT NOT NULL)",
    // The daily-reward calendar: the local day on which it last opened by itself.
    "CREATE TABLE daily_reward_opened (id INTEGER PRIMARY KEY CHECK (id = 1), day INTEGER NOT NULL)",
};

void applyFrom(Database& database, int version) {
    // A negative version can only come from a hand-edited file; start it from scratch.
    for (int step = std::max(version, 0); step < Schema::latestVersion(); ++step) {
        database.execute(std::string(steps[static_cast<std::size_t>(step)]));
    }
    database.execute("PRAGMA user_version = " + std::to_string(Schema::latestVersion()));
}

}  // namespace

int Schema::latestVersion() { return static_cast<int>(steps.size()); }

int Schema::versionOf(Database& database) {
    Statement query = database.prepare("PRAGMA user_version");
    query.step();
    return static_cast<int>(query.columnInteger(0));
}

void Schema::migrate(Database& database) {
    if (versionOf(database) >= latestVersion()) return;
    database.transaction([&] {
        // Read again under the write lock: another process may have migrated in the meantime.
        const int version = versionOf(database);
        if (version < latestVersion()) applyFrom(database, version);
    });
}

}  // namespace skyhop
