#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/Database.h"
#include "platform/store/StoreCache.h"
#include "platform/store/StoreError.h"

namespace skyhop {

class Log;
class WriteRefusals;

// The store's database once open, and what may be done with it.
struct OpenedStore {
    Database database;
    // False for a file from a newer build: read, never written.
    bool writable = true;
    // The folder refused the file: the database is a copy in memory.
    bool inMemory = false;
};

// Opens the store's file whatever it is found in, filling the cache with what it holds: probes it
// for damage and refusals first, moves a damaged one aside and starts afresh with what can still
// be read from it, and falls back to a copy in memory where the folder refuses the file.
class StoreOpening {
public:
    // Keys whose carrying over is refused are noted in refusals. The log must outlive the opening.
    StoreOpening(const std::filesystem::path& file, StoreCache& cache, WriteRefusals& refusals, Log& log);

    // The file in its folder; a folder that refuses it gives a copy in memory instead.
    OpenedStore inFolder();
    // A copy in memory of what the file still holds, for a folder that refused (refused says how).
    OpenedStore inMemory(const StoreError& refused);

private:
    Database openOrStartAfresh();
    Database openInFolder();
    Database openInMemory(const StoreError& refused);
    Database open();
    void checkAndLoad(Database& database);
    void prepareForWrites(Database& database);
    void carryOver(Database& fresh, const std::map<std::string, StoredValue, std::less<>>& values);
    void loadCache(Database& database);
    void loadNewerFile(Database& database);
    OpenedStore opened(Database database) const;

    const std::filesystem::path& file_;
    StoreCache& cache_;
    WriteRefusals& refusals_;
    Log& log_;
    bool writable_ = true;
    bool inMemory_ = false;
};

// A free name beside the file for a copy of it: <file>.<why>-<unix time>.
std::filesystem::path asideName(const std::filesystem::path& file, std::string_view why);

}  // namespace skyhop
