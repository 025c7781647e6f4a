/*
 * Quotes keys for messages and deletes rows by key.
 */
#include "platform/store/StoreCache.h"

#include "platform/store/Database.h"
#include "platform/store/StoreError.h"

namespace skyhop {

std::string inQuotes(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text.append(1, '"').append(key).append(1, '"');
    return text;
}

// One prepared statement serves all keys, with run() clearing the binding between them. The first
// StoreError ends the loop, so later keys are not tried.
void deleteRowsQuietly(Database& database, const std::vector<std::string>& keys) {
    try {
        Statement drop = database.prepare("DELETE FROM prefs WHERE key = ?1");
        for (const std::string& key : keys) {
            drop.bindText(1, key);
            drop.run();
        }
    } catch (const StoreError&) {
    }
}

}  // namespace skyhop
