/*
 * Writes floats as their shortest text and reads floats and doubles back through the C library.
 * Writing finds the fewest digits that read back to the value, lays them out in both notations and
 * keeps the shorter. Reading first checks the whole text against the accepted forms, because
 * strtof and strtod by themselves also take leading blanks, a plus sign, hexadecimal and trailing
 * characters. The sign is handled apart from the digits in both directions.
 */
#include "platform/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace skyhop {

namespace {

// The shortest digits that read back as value (finite, above 0), and the decimal exponent of
// the first: value ~ 0.d1d2d3... x 10^(exponent + 1).
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

// Tries one more digit each round until the text reads back to the same float. Precision counts
// the digits after the first, so 8 means nine significant digits, which are enough for any float.
// For 0.1f the first try, "1e-01", already succeeds and gives digits "1" with exponent -1.
ShortestDigits shortestDigits(float value) {
    char buffer[32];
    for (int precision = 0;; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value || precision == 8) break;
    }
    const std::string_view text(buffer);
    const size_t e = text.find('e');
    ShortestDigits shortest;
    for (char c : text.substr(0, e))
        if (c != '.') shortest.digits += c;
    while (shortest.digits.size() > 1 && shortest.digits.back() == '0') shortest.digits.pop_back();
    shortest.exponent = std::atoi(buffer + e + 1);
    return shortest;
}

// The exponent has a sign and at least two digits: "12345" with exponent 3 becomes "1.2345e+03",
// and a lone digit gets no point, as in "1e-05".
std::string scientific(const ShortestDigits& shortest) {
    std::string text = shortest.digits.substr(0, 1);
    if (shortest.digits.size() > 1) text += "." + shortest.digits.substr(1);
    const int exponent = std::abs(shortest.exponent);
    text += shortest.exponent < 0 ? "e-" : "e+";
    if (exponent < 10) text += '0';
    return text + std::to_string(exponent);
}

// A whole number is written out exactly, as printf's %.0f writes it; a fraction with the
// shortest digits.
std::string fixed(float value, const ShortestDigits& shortest) {
    const std::string& digits = shortest.digits;
    const int count = static_cast<int>(digits.size());
    // Digits "15" with exponent -3 need two zeros after the point and give "0.0015".
    if (shortest.exponent < 0) return "0." + std::string(static_cast<size_t>(-shortest.exponent - 1), '0') + digits;
    // No digit falls behind the point here. Padding the shortest digits with zeros could miss the
    // exact value: 1073741824 has the shortest digits "10737418", so the number itself is printed.
    if (shortest.exponent >= count - 1) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        return buffer;
    }
    // Digits "12345" with exponent 3 put the point after four digits: "1234.5".
    const size_t point = static_cast<size_t>(shortest.exponent + 1);
    return digits.substr(0, point) + "." + digits.substr(point);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Setting bit 0x20 turns an ASCII capital into its small letter, so lower must itself be in small
// letters.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != lower[i]) return false;
    return true;
}

// Digits with at most one point and at least one digit, then an optional exponent with digits.
bool isDecimal(std::string_view text) {
    size_t i = 0;
    int digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    // This refuses an empty text and a lone point, while "5." and ".5" pass.
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent mark without digits, as in "2e" or "2e+", is refused.
    if (i == text.size()) return false;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i == text.size();
}

bool isSpecial(std::string_view text) {
    if (equalsIgnoringCase(text, "inf") || equalsIgnoringCase(text, "infinity")) return true;
    if (equalsIgnoringCase(text.substr(0, 3), "nan")) {
        const std::string_view rest = text.substr(3);
        if (rest.empty()) return true;
        // A lone "(" fails here too, so rest has at least two characters when its size is reduced
        // by 2 below.
        if (rest.front() != '(' || rest.back() != ')') return false;
        for (char c : rest.substr(1, rest.size() - 2))
            if (!isDigit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '_') return false;
        return true;
    }
    return false;
}

}  // namespace

std::string formatFloat(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    // Zero is answered here because shortestDigits needs a value above 0; negative zero keeps its
    // sign as "-0".
    if (value == 0.0f) return sign + "0";
    const ShortestDigits shortest = shortestDigits(std::fabs(value));
    const std::string asFixed = fixed(std::fabs(value), shortest);
    const std::string asScientific = scientific(shortest);
    // A tie goes to fixed: 10000 is as long as "1e+04" and stays fixed, while 100000 is written
    // "1e+05".
    return sign + (asFixed.size() <= asScientific.size() ? asFixed : asScientific);
}

namespace {

bool isNumber(std::string_view text) {
    const std::string_view unsignedText = text.starts_with('-') ? text.substr(1) : text;
    return isDecimal(unsignedText) || isSpecial(unsignedText);
}

// Too large, or so small that it reads as 0; a tiny number that still reads as one is kept.
template <typename Number>
bool beyondRange(Number value) {
    return errno == ERANGE && (std::isinf(value) || value == Number(0));
}

}  // namespace

std::optional<float> parseFloat(std::string_view text) {
    if (!isNumber(text)) return std::nullopt;
    // A string_view need not end in a null character, which strtof relies on.
    const std::string copy(text);
    // A successful conversion leaves errno as it was, so an old ERANGE would otherwise be taken
    // for this one's.
    errno = 0;
    const float value = std::strtof(copy.c_str(), nullptr);
    if (beyondRange(value)) return std::nullopt;
    return value;
}

std::optional<ReadDouble> parseDouble(std::string_view text) {
    if (!isNumber(text)) return std::nullopt;
    const std::string copy(text);
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    // Unlike parseFloat, this tells the two failures apart: "1e999" gives 0 with the flag set,
    // "abc" gives nothing.
    if (beyondRange(value)) return ReadDouble{0.0, true};
    return ReadDouble{value, false};
}

}  // namespace skyhop
