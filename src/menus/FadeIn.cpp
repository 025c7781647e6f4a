#include "menus/FadeIn.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace skyhop {

Routine FadeIn::AudioFadeIn(AudioSource& audioSource, float FadeTime) { return fadeTo(audioSource, FadeTime, 0.8); }

Routine FadeIn::AudioFadeIn2(AudioSource& audioSource, float FadeTime) { return fadeTo(audioSource, FadeTime, 0.55); }

// Each step adds 0.19 x frame time / FadeTime: with FadeTime 1 the volume climbs 0.19 a second.
Routine FadeIn::fadeTo(AudioSource& audioSource, float FadeTime, double target) {
    audioSource.setVolume(0.01f);
    const float startVolume = audioSource.volume();
    while (static_cast<double>(audioSource.volume()) < target) {
        audioSource.setVolume(audioSource.volume() + startVolume * 19.0f * audioSource.time().deltaTime() / FadeTime);
        co_await waitFrame();
    }
}

}  // namespace skyhop
