/*
 * Hands the stored balance to showNumber every frame, so a change by other code shows without this
 * label being told.
 */
#include "menus/currentTotalGems.h"

#include "menus/GeneralNumber.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void currentTotalGems::onStart() { gems = gameObject().getComponent<TextLabel>(); }

void currentTotalGems::onUpdate() { showNumber(gems, read(prefs(), keys::playerTotalCoins)); }

}  // namespace skyhop
