/*
 * Turns the stored choice into an effects volume, 0 when the flag is 1 and full otherwise, on
 * loading and whenever apply() is called.
 */
#include "menus/SoundChoices.h"

#include "platform/engine/Engine.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void SoundChoices::onLoad() { apply(*this); }

void SoundChoices::apply(Component& component) {
    const bool effectsOff = read(component.prefs(), keys::effectsOff) == 1;
    component.engine().audio().setEffectsVolume(effectsOff ? 0.0f : 1.0f);
}

}  // namespace skyhop
