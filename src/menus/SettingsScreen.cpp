/*
 * Carries out the settings screen's buttons. Each toggle flips a stored choice first and then
 * calls show(), which rewrites the labels from the store, so they tell what is stored and not what
 * was pressed. Effects and music are also applied to the sound at once. A reset goes through the
 * confirmation card, and its outcome is told in the notice.
 */
#include "menus/SettingsScreen.h"

#include "menus/SoundChoices.h"
#include "menus/music.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"

#include <string>
#include <vector>

namespace skyhop {

namespace {

bool isOn(const PreferenceStore& prefs, const IntKey& key) { return read(prefs, key) == 1; }

// Only 1 counts as on, so 0 or an unexpected value such as 2 flips to 1.
void flip(PreferenceStore& prefs, const IntKey& key) { write(prefs, key, isOn(prefs, key) ? 0 : 1); }

std::string onOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

void SettingsScreen::onLoad() { show(); }

void SettingsScreen::toggleEffects() {
    flip(prefs(), keys::effectsOff);
    // apply() reads the stored choice, so the flip has to come before it.
    SoundChoices::apply(*this);
    show();
}

void SettingsScreen::toggleMusic() {
    flip(prefs(), keys::musicOff);
    // A scene without a music object still stores the choice; there is just nothing to stop or
    // play.
    if (skyhop::music* playing = music::instance(scene())) {
        if (isOn(prefs(), keys::musicOff)) playing->StopMusic();
        else playing->PlayMusic();
    }
    show();
}

// The desktop window follows the setting; a phone has no other way to be.
void SettingsScreen::toggleFullScreen() {
    flip(prefs(), keys::fullScreen);
    show();
}

void SettingsScreen::toggleGhosts() {
    flip(prefs(), keys::ghostsOn);
    show();
}

void SettingsScreen::askReset() {
    if (confirmation) confirmation->setActive(true);
}

void SettingsScreen::cancelReset() {
    if (confirmation) confirmation->setActive(false);
}

bool SettingsScreen::asking() const { return confirmation && confirmation->activeSelf(); }

// The labels need no refresh afterwards, since the four choices they show are among the kept keys.
// A new setting has to join this list or a reset will clear it.
void SettingsScreen::confirmReset() {
    // The player's choices on this screen and the window's place are not progress.
    const std::vector<std::string_view> kept{keys::soundOn.name,  keys::effectsOff.name, keys::musicOff.name,
                                             keys::fullScreen.name, keys::ghostsOn.name,  keys::windowX.name,
                                             keys::windowY.name,   keys::windowWidth.name, keys::windowHeight.name};
    try {
        prefs().startAfresh(kept);
        if (notice) notice->text = "Progress reset. The old progress is kept in a copy beside it.";
    } catch (const StoreError& error) {
        // A store failure ends here as a log line and a notice; other exceptions pass on to the
        // caller.
        log().warning(std::string("progress not reset: ") + error.what());
        if (notice) notice->text = "Progress could not be reset; nothing was changed.";
    }
    // The card closes after success and failure alike.
    cancelReset();
}

void SettingsScreen::show() {
    // Effects and music are stored as "off" flags, so they are inverted for display: a stored 1
    // reads "Sound effects: OFF", while for full screen it reads "ON".
    if (effects) effects->text = "Sound effects: " + onOff(!isOn(prefs(), keys::effectsOff));
    if (music) music->text = "Music: " + onOff(!isOn(prefs(), keys::musicOff));
    if (fullScreen) fullScreen->text = "Full screen: " + onOff(isOn(prefs(), keys::fullScreen));
    if (ghosts) ghosts->text = "Ghosts: " + onOff(isOn(prefs(), keys::ghostsOn));
}

}  // namespace skyhop
