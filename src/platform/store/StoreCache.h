#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/StoredValue.h"

namespace skyhop {

class Database;

// Lets the cache be searched with a string_view key, without building a string per read.
struct StoreKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The store's values in memory by key: every read is answered from here.
using StoreCache = std::unordered_map<std::string, StoredValue, StoreKeyHash, std::equal_to<>>;

// Writes one value: the key as ?1, the value as ?2.
inline constexpr std::string_view upsertSql = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

// "key", as warnings name a preference.
std::string inQuotes(std::string_view key);

// Deletes the keys' rows from the file. A file that refuses it keeps them until the next launch,
// which finds and drops them again; so a refusal is let pass.
void deleteRowsQuietly(Database& database, const std::vector<std::string>& keys);

}  // namespace skyhop
