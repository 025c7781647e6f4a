/*
 * Keeps one table's numbers in memory over the store file. get() goes to the file only for a name
 * not yet in values_, and set() updates values_ before trying the file, so reads see the newest
 * value even when a write is refused. save() notes refused names in unsaved_, and the next set()
 * that lands retries them.
 */
#include "services/ServiceTable.h"

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreError.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace skyhop {

namespace {

// The table name is spliced into the SQL, so it may only be a plain identifier.
std::string checkedTableName(std::string_view table) {
    // For example, daily_reward passes, while Daily, ads2 and an empty name throw.
    const bool plain = !table.empty() && std::all_of(table.begin(), table.end(), [](unsigned char c) {
        return std::islower(c) || c == '_';
    });
    if (!plain) throw std::invalid_argument("not a service table name: " + std::string(table));
    return std::string(table);
}

}  // namespace

ServiceTable::ServiceTable(PreferenceStore& store, Log& log, std::string_view table)
    : store_(&store), log_(&log), table_(checkedTableName(table)) {}

std::int64_t ServiceTable::get(std::string_view name, std::int64_t defaultValue) {
    auto found = values_.find(name);
    // A name without a row is cached with this call's default, so later calls get that value,
    // whatever default they pass, until set() changes it.
    if (found == values_.end()) found = values_.emplace(std::string(name), read(name).value_or(defaultValue)).first;
    return found->second;
}

std::optional<std::int64_t> ServiceTable::read(std::string_view name) const {
    try {
        Statement query = store_->database().prepare("SELECT value FROM " + table_ + " WHERE name = ?1");
        query.bindText(1, name);
        if (query.step()) return query.columnInteger(0);
    } catch (const StoreError& error) {
        log_->warning(table_ + ": " + error.what());
    }
    return std::nullopt;
}

void ServiceTable::set(std::string_view name, std::int64_t value) {
    values_.insert_or_assign(std::string(name), value);
    if (!store_->writable() || !save(name, value)) return;
    unsaved_.erase(std::string(name));
    // values_ has an entry for each unsaved name, as set() fills it first, so at() finds one. The
    // loop stops at the first refusal and leaves the rest for a later set().
    for (auto missed = unsaved_.begin(); missed != unsaved_.end() && save(*missed, values_.at(*missed));)
        missed = unsaved_.erase(missed);
}

bool ServiceTable::save(std::string_view name, std::int64_t value) {
    const bool saved = store_->writeAlongside(table_, [&] {
        Statement upsert = store_->database().prepare("INSERT INTO " + table_ +
                                                      " (name, value) VALUES (?1, ?2)"
                                                      " ON CONFLICT (name) DO UPDATE SET value = excluded.value");
        upsert.bindText(1, name).bindInteger(2, value);
        upsert.run();
    });
    if (!saved) unsaved_.emplace(name);
    return saved;
}

}  // namespace skyhop
