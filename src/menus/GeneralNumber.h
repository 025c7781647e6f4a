#pragma once

#include <string>

namespace skyhop {

class TextLabel;

// A balance as the labels print it: the shortest form with up to 7 significant digits, so
// whole numbers show as plain digits ("26") and from ten million on in exponent form.
std::string generalNumber(float value);

// Writes value into the label, when there is one.
void showNumber(TextLabel* label, float value);

}  // namespace skyhop
