/*
 * Takes its cue from the shop's stage after the updates, so it sees what SelectBall set in the
 * same frame: an active select control means the ball is owned.
 */
#include "menus/ShopLook.h"

#include "menus/SelectBall.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void ShopLook::onLateUpdate() {
    if (!shop || !shop->select || !shop->cost) return;
    const bool isOwned = shop->select->activeSelf();
    shop->cost->enabled = !isOwned;
    if (priceCaption) priceCaption->enabled = !isOwned;
    if (owned) owned->enabled = isOwned;
    // Compares with the shop's copy of the browse position, the one its labels were drawn from.
    const bool inUse = read(prefs(), keys::playerInt) == shop->playerSelect;
    if (selectLabel) selectLabel->text = inUse ? "IN USE" : "SELECT";
}

}  // namespace skyhop
