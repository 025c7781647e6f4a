#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace skyhop {

class Log;
class PreferenceStore;

// One service's own table in the store file: whole numbers by name (the table has the columns
// name and value), read through an in-memory copy. A write that cannot reach the file is kept in
// memory and joins the store's spell of refused writes, warned about once; the table's next write
// that lands saves what it missed. A store that must not be written (a file from a newer build) is
// only read; either way the service goes on with what it holds in memory.
class ServiceTable {
public:
    // table is one of the store's service tables, a name fixed in the code.
    ServiceTable(PreferenceStore& store, Log& log, std::string_view table);

    std::int64_t get(std::string_view name, std::int64_t defaultValue);
    void set(std::string_view name, std::int64_t value);

private:
    std::optional<std::int64_t> read(std::string_view name) const;
    bool save(std::string_view name, std::int64_t value);

    PreferenceStore* store_;
    Log* log_;
    std::string table_;
    std::map<std::string, std::int64_t, std::less<>> values_;
    // Names whose last write the file refused.
    std::set<std::string, std::less<>> unsaved_;
};

}  // namespace skyhop
