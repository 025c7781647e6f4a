#include "state/BallCatalogue.h"

namespace skyhop {

namespace {

// Each ball stands at its own number: an entry left out or out of order fails to build.
constexpr bool numberedInOrder() {
    for (size_t slot = 0; slot < balls.size(); ++slot)
        if (slotOf(balls[slot]) != slot) return false;
    return true;
}
static_assert(numberedInOrder());

}  // namespace

const Ball* ballNumbered(int number) {
    if (number < 1 || number > ballCount) return nullptr;
    return &balls[static_cast<size_t>(number - 1)];
}

bool ballLandsOnFakeTiles(int number) {
    const Ball* ball = ballNumbered(number);
    return ball && ball->landsOnFakeTiles;
}

}  // namespace skyhop
