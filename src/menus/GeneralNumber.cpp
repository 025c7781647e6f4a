#include "menus/GeneralNumber.h"

#include "platform/ui/TextLabel.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace skyhop {

namespace {

// Whole numbers under ten million, which balances nearly always are, print as their plain digits
// in "%.7G" too; writing them as integers spares the labels a float formatting every frame.
bool printsAsInteger(float value) {
    return std::abs(value) < 1.0e7f && value == std::trunc(value) && !(value == 0.0f && std::signbit(value));
}

}  // namespace

std::string generalNumber(float value) {
    char text[32];
    if (printsAsInteger(value)) {
        const auto end = std::to_chars(text, text + sizeof text, static_cast<long>(value)).ptr;
        return std::string(text, end);
    }
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

void showNumber(TextLabel* label, float value) {
    if (label) label->text = generalNumber(value);
}

}  // namespace skyhop
