#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class SelectBall;
class TextLabel;

// How the shop marks the ball on show once it is the player's: "OWNED" over the price, and
// "IN USE" on the select control while it is the ball the player rolls with. The shop's labels
// keep their own texts; this only changes what is drawn of them.
class ShopLook : public ComponentOf<ShopLook> {
public:
    const SelectBall* shop = nullptr;
    TextLabel* owned = nullptr;
    TextLabel* priceCaption = nullptr;
    TextLabel* selectLabel = nullptr;

    void onLateUpdate() override;
};

}  // namespace skyhop
