/*
 * Answers the player's landing with effects on each contact and a step credit given once.
 */
#include "course/winTile.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Contact.h"
#include "platform/render/MeshRenderer.h"
#include "services/RatePrompt.h"
#include "state/Levels.h"
#include "state/PreferenceKeys.h"
#include "state/Static.h"
#include "state/Tags.h"

namespace skyhop {

void winTile::onStart() {
    count = true;
    mrender = gameObject().getComponent<MeshRenderer>();
}

void winTile::onContact(const Contact& contact) {
    if (!contact.other.compareTag(tags::player)) return;
    starFX.spawn(scene(), transform());
    if (mrender) mrender->material = green;
    if (ratePrompt) ratePrompt->requestShow();
    // Stars, colour and rating request above repeat on later contacts.
    if (!count) return;
    if (const std::optional<int> index = currentLevelIndex(prefs()))
        Static::currentSteps = levelGoal(*index)->length;
    // Cleared even when no level index was found, so a later contact credits nothing either.
    count = false;
}

}  // namespace skyhop
