/*
 * Polls the saved balance into totalGemss and onto the label, so a change made while the page is
 * up shows without any signal.
 */
#include "menus/totalGems.h"

#include "menus/GeneralNumber.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void totalGems::onStart() { gems = gameObject().getComponent<TextLabel>(); }

void totalGems::onUpdate() {
    totalGemss = read(prefs(), keys::playerTotalCoins);
    showNumber(gems, totalGemss);
}

}  // namespace skyhop
