#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skyhop {

// A character beyond ASCII where a settings file may hold only ASCII: outside its quoted strings
// and comments, after a backslash in a string (an escape is ASCII), or among the blanks that a
// backslash at the end of a line skips in a multi-line string. The TOML parser takes such a
// character for possible whitespace there, which it cannot tell for every letter; everywhere
// else (in strings, in comments) a letter of any language is read as it is.
struct UnquotedLetter {
    int line;
    int column;  // counted in characters, from 1
    std::string text;
    std::string_view place;  // where it stands, as a message says it

    // The first such character of the text, if any.
    static std::optional<UnquotedLetter> find(std::string_view toml);
};

}  // namespace skyhop
