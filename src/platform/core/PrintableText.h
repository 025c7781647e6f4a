#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace skyhop {

// Text from a file or the command line made safe to print in a message: control characters,
// terminal escape sequences and bytes that are not UTF-8 are shown as \xNN, never sent to the
// terminal as they are, and a word longer than maxWord characters is cut, ending in "...".
// Printing it twice gives the same text.
std::string printable(std::string_view text, std::size_t maxWord = 200);

}  // namespace skyhop
