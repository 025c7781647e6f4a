#include "menus/music.h"

#include "menus/FadeIn.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

music* music::_instance = nullptr;

music::~music() {
    if (_instance == this) _instance = nullptr;
}

void music::onLoad() {
    backmusic = gameObject().getComponent<AudioSource>();
    if (backmusic) startRoutine(FadeIn::AudioFadeIn2(*backmusic, 1.0f));
    if (!_instance) {
        _instance = this;
        keep();
        // The kept music starts as it is loaded; a copy met later never sounds.
        PlayMusic();
    } else if (_instance != this) {
        scene().destroy(gameObject());
    }
}

music* music::instance(Scene& scene) {
    if (_instance) return _instance;
    for (const auto& object : scene.objects())
        if (auto* found = object->getComponent<music>()) {
            _instance = found;
            found->keep();
            break;
        }
    return _instance;
}

void music::keep() { gameObject().keepAcrossLoads(); }

void music::PlayMusic() {
    // The settings screen may have turned the music off, apart from the other sounds.
    if (read(prefs(), keys::musicOff) == 1) return;
    if (backmusic && !backmusic->isPlaying()) backmusic->play();
}

void music::StopMusic() {
    if (backmusic) backmusic->stop();
}

}  // namespace skyhop
