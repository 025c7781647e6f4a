#include "menus/GeneralNumber.h"

#include "platform/ui/TextLabel.h"

#include <cstdio>

namespace skyhop {

std::string generalNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

void showNumber(TextLabel* label, float value) {
    if (label) label->text = generalNumber(value);
}

}  // namespace skyhop
