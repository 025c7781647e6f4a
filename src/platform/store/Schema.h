#pragma once

namespace skyhop {

class Database;

// The numbered steps that bring a store file to the tables this build uses. The file's
// user_version counts the steps applied, so a file from any older build opens and catches up.
class Schema {
public:
    // The version this build writes: the number of steps it knows.
    static int latestVersion();

    // Applies the missing steps in one transaction. A file from a newer build (a version above
    // latestVersion()) is left exactly as it is.
    static void migrate(Database& database);

    // The file's user_version: how many steps it has run.
    static int versionOf(Database& database);
};

}  // namespace skyhop
