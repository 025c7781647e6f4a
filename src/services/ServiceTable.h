#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skyhop {

class Database;
class Log;

// One service's own table in the store file: whole numbers by name (the table has the columns
// name and value). A write that cannot reach the file is a warning; the service goes on with
// what it holds in memory.
class ServiceTable {
public:
    // table is one of the store's service tables, a name fixed in the code.
    ServiceTable(Database& database, Log& log, std::string_view table);

    std::int64_t get(std::string_view name, std::int64_t defaultValue) const;
    void set(std::string_view name, std::int64_t value);

private:
    Database* database_;
    Log* log_;
    std::string table_;
};

}  // namespace skyhop
