/*
 * Ties the stored soundOn value to the master volume and the button's picture, where 0 means sound
 * plays and 1 means silence; onStart restores that state and clicked flips and stores it.
 */
#include "menus/muteAll.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void muteAll::onStart() {
    const int stored = read(prefs(), keys::soundOn);
    // Any other stored value changes nothing here, so soundOff keeps its initial false and the
    // first press turns the sound on.
    if (stored == 0) {
        setMasterVolume(1.0f);
        show(on);
        soundOff = true;
    } else if (stored == 1) {
        setMasterVolume(0.0f);
        show(mute);
        soundOff = false;
    }
}

void muteAll::clicked() {
    if (soundOff) {
        show(mute);
        setMasterVolume(0.0f);
        write(prefs(), keys::soundOn, 1);
        soundOff = false;
    } else {
        show(on);
        setMasterVolume(1.0f);
        write(prefs(), keys::soundOn, 0);
        soundOff = true;
    }
}

void muteAll::show(const SpriteRef& sprite) {
    if (Image* image = gameObject().getComponent<Image>()) image->sprite = sprite;
}

void muteAll::setMasterVolume(float volume) { engine().audio().setMasterVolume(volume); }

}  // namespace skyhop
