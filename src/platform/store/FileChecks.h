#pragma once

#include <filesystem>

#include "platform/store/StoreError.h"

namespace skyhop {

class Database;

// The checks a store file passes at open, before the game relies on it. Each throws StoreError:
// damage (SQLITE_CORRUPT) where moving the file aside is the only way on, a refused write where
// the folder or the disk is at fault.

// An error of the game's own SQL on a file, as damage.
StoreError asDamage(const StoreError& error);
// "database is locked", said so that the player knows what it means and what to do.
StoreError explainedLock(const StoreError& error);
// The file and its log and index are regular files (or not there).
void checkRegularFiles(const std::filesystem::path& file);
// The log's index takes writes (it is not immutable).
void checkIndexWritable(const std::filesystem::path& file);
// The header's format versions are ones SQLite writes.
void checkFormatVersions(const std::filesystem::path& file);
// The preferences table keeps the game's floats and ints as they are.
void checkTakesValues(Database& database);
// SQLite's full integrity check passes.
void checkIntact(Database& database);

}  // namespace skyhop
