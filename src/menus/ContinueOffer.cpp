/*
 * Derives the offer's tint and balance text from the stored hearts every frame, so both follow a
 * change.
 */
#include "menus/ContinueOffer.h"

#include "menus/GeneralNumber.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void ContinueOffer::onUpdate() {
    const float hearts = read(prefs(), keys::playerRedHearts);
    // Exactly 3 hearts is enough; 2.5 dims the face.
    if (face) face->color = hearts >= price ? affordable : tooDear;
    if (balance) balance->text = "You have " + generalNumber(hearts) + " \u2665";
}

}  // namespace skyhop
