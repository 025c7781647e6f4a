#include "platform/store/StoredValue.h"

#include <sqlite3.h>

#include <cstdint>

#include "platform/store/Statement.h"

namespace skyhop {

// Our own writes hold exact floats and ints; anything else came from outside the game.
std::optional<StoredValue> storedValueOf(const Statement& row, int column) {
    if (row.columnType(column) == SQLITE_FLOAT) {
        const double value = row.columnReal(column);
        if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) {
            return std::nullopt;
        }
        return static_cast<float>(value);
    }
    if (row.columnType(column) == SQLITE_INTEGER) {
        const std::int64_t value = row.columnInteger(column);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    return std::nullopt;
}

void bindStoredValue(Statement& statement, int index, const StoredValue& value) {
    // A float widens to double exactly, and narrows back to the same float on reading.
    if (const float* real = std::get_if<float>(&value)) {
        statement.bindReal(index, *real);
    } else {
        statement.bindInteger(index, std::get<int>(value));
    }
}

}  // namespace skyhop
