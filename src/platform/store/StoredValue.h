#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

namespace skyhop {

class Statement;

// One saved value: the game writes floats and ints, nothing else.
using StoredValue = std::variant<float, int>;

// The value in a row's column; nullopt for anything the game could not have written (text, a
// blob, a float or an integer beyond what a float or an int holds).
std::optional<StoredValue> storedValueOf(const Statement& row, int column);
void bindStoredValue(Statement& statement, int index, const StoredValue& value);

// Another tool, an older build or a hand edit may write 5000 where the game writes 5000.0: the
// number is what counts. A float reads as an int only when it is one.
template <typename T, typename Stored>
std::optional<T> convertedTo(Stored stored) {
    if constexpr (std::is_same_v<T, Stored> || std::is_same_v<T, float>) {
        return static_cast<T>(stored);
    } else {
        const bool whole = std::trunc(stored) == stored && stored >= static_cast<float>(std::numeric_limits<int>::min()) &&
                           stored < -static_cast<float>(std::numeric_limits<int>::min());
        if (!whole) return std::nullopt;
        return static_cast<int>(stored);
    }
}

}  // namespace skyhop
