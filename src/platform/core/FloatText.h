#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skyhop {

// Floats to text and back, alike on every target: written as std::to_chars writes a float (the
// shortest digits that read back to the same value, fixed or scientific, whichever is shorter)
// and read as std::from_chars reads one, for standard libraries that lack the floating-point
// forms of those.
std::string formatFloat(float value);
// The whole of text as a float ("-1.5", "2e3", "inf", "nan"); nothing when any of it is not a
// number or the number is beyond a float's range. No leading '+' or blanks, no hexadecimal.
std::optional<float> parseFloat(std::string_view text);

// A double read from the whole of text as std::from_chars reads one; outOfRange when the text is
// a number beyond a double's range (or so small it reads as 0), its value then 0.
struct ReadDouble {
    double value = 0.0;
    bool outOfRange = false;
};
// Nothing when any of the text is not a number.
std::optional<ReadDouble> parseDouble(std::string_view text);

}  // namespace skyhop
