#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace skyhop {

class AudioSource;

// The ball's sounds: a bounce on every tile, a chime for gems, a phrase for the win and one for
// a fall or a hit. The ball model's four audio sources serve gems, win, loss and bounce, in the
// order they sit on it.
class playerSoundFX : public ComponentOf<playerSoundFX> {
public:
    AudioClipRef gemSound;
    AudioClipRef youWinSound;
    AudioClipRef youLoseSound;
    AudioClipRef bounce;

    AudioSource* audioSourcegems = nullptr;
    AudioSource* audioSourceYouWin = nullptr;
    AudioSource* audioSourceYouLose = nullptr;
    AudioSource* audioSourceBounce = nullptr;

    void onStart() override;
    void onContact(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

private:
    static void play(AudioSource* source, const AudioClipRef& clip);
};

}  // namespace skyhop
