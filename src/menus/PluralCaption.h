#pragma once

#include "platform/core/Component.h"

#include <string>

namespace skyhop {

class TextLabel;

// A caption that agrees with the number its counter label shows: "1 gem in the bank", "2 gems in
// the bank". It follows the counter every frame, since the counter may change at any time.
class PluralCaption : public ComponentOf<PluralCaption> {
public:
    PluralCaption() = default;
    PluralCaption(const TextLabel& counter, std::string one, std::string many)
        : counter(&counter), one(std::move(one)), many(std::move(many)) {}

    const TextLabel* counter = nullptr;
    std::string one;
    std::string many;

    void onUpdate() override;

    // "1" and "-1" take the singular; every other number the plural.
    static bool singular(const std::string& number) { return number == "1" || number == "-1"; }
};

}  // namespace skyhop
