#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace skyhop {

// What a preference file holds, read straight from SQLite as another program would, without the
// game's store (which would move a damaged file aside and hide the damage).
struct StoreSnapshot {
    // "ok", or what PRAGMA quick_check found.
    std::string integrity;
    std::map<std::string, double> values;

    static StoreSnapshot read(const std::filesystem::path& file);
    // 0, the default of every booked value, when the key was never written.
    double operator[](const std::string& key) const;
};

// The values the game books and never takes back while nothing is bought: the gem balance, the
// records of every level and the bought balls.
std::vector<std::string> bookedKeys();

}  // namespace skyhop
