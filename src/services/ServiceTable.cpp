#include "services/ServiceTable.h"

#include "platform/core/Log.h"
#include "platform/store/Database.h"
#include "platform/store/StoreError.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace skyhop {

namespace {

// The table name is spliced into the SQL, so it may only be a plain identifier.
std::string checkedTableName(std::string_view table) {
    const bool plain = !table.empty() && std::all_of(table.begin(), table.end(), [](unsigned char c) {
        return std::islower(c) || c == '_';
    });
    if (!plain) throw std::invalid_argument("not a service table name: " + std::string(table));
    return std::string(table);
}

}  // namespace

ServiceTable::ServiceTable(Database& database, Log& log, std::string_view table)
    : database_(&database), log_(&log), table_(checkedTableName(table)) {}

std::int64_t ServiceTable::get(std::string_view name, std::int64_t defaultValue) const {
    try {
        Statement query = database_->prepare("SELECT value FROM " + table_ + " WHERE name = ?1");
        query.bindText(1, name);
        return query.step() ? query.columnInteger(0) : defaultValue;
    } catch (const StoreError& error) {
        log_->warning(table_ + ": " + error.what());
        return defaultValue;
    }
}

void ServiceTable::set(std::string_view name, std::int64_t value) {
    try {
        Statement upsert = database_->prepare("INSERT INTO " + table_ +
                                              " (name, value) VALUES (?1, ?2)"
                                              " ON CONFLICT (name) DO UPDATE SET value = excluded.value");
        upsert.bindText(1, name).bindInteger(2, value);
        upsert.run();
    } catch (const StoreError& error) {
        log_->warning(table_ + ": " + std::string(name) + " not saved: " + error.what());
    }
}

}  // namespace skyhop
