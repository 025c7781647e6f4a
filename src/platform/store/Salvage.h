#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/store/StoredValue.h"

namespace skyhop {

class Database;

// What a damaged file still holds: the rows of its prefs table that SQLite can read.
struct Salvage {
    std::map<std::string, StoredValue, std::less<>> values;
    std::set<std::string, std::less<>> seen;
    int dropped = 0;          // rows read whose value is not a float or an int
    int tableRows = 0;        // rows of the services' tables carried into the fresh file
    bool incomplete = false;  // some of the file could not be read
};

// Reads what a damaged file still holds: its preferences into the salvage, the rows of the
// services' tables straight into the fresh file. The damaged file itself is left as it is.
Salvage salvageRows(const std::filesystem::path& damaged, const std::filesystem::path& scratch, Database& fresh);

// "kept 12 values, dropped 1 that were not a float or an int, ..." for the warning.
std::string describe(const Salvage& salvage);

}  // namespace skyhop
