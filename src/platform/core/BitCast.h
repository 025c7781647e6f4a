#pragma once

#include <type_traits>

namespace skyhop {

// std::bit_cast, which the browser build's standard library (libc++ 13) lacks: the compiler's
// own builtin, which std::bit_cast is made of where it exists.
template <typename To, typename From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To bitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace skyhop
