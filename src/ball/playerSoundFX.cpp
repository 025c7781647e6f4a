/*
 * Plays one-shot sounds for what the ball touches, chosen by the other object's tag. onStart()
 * hands the object's audio sources to the named slots, and the contact and trigger handlers pass a
 * slot and a clip to play(), which skips the sound if either is absent.
 */
#include "ball/playerSoundFX.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "state/Pickups.h"
#include "state/Tags.h"

namespace skyhop {

void playerSoundFX::onStart() {
    const std::vector<AudioSource*> sources = gameObject().getComponents<AudioSource>();
    AudioSource** slots[] = {&audioSourcegems, &audioSourceYouWin, &audioSourceYouLose, &audioSourceBounce};
    // Slots are filled by position: with only three sources, gems, win and loss get one and the
    // bounce slot becomes null, so it stays silent.
    for (size_t i = 0; i < std::size(slots); ++i) *slots[i] = i < sources.size() ? sources[i] : nullptr;
}

void playerSoundFX::onContact(const Contact& contact) {
    const GameObject& other = contact.other;
    if (other.compareTag(tags::goodTile)) play(audioSourceBounce, bounce);
    if (const Pickup* pickup = pickupTagged(other.tag()); pickup && pickup->gems > 0) play(audioSourcegems, gemSound);
    if (other.compareTag(tags::winTile)) play(audioSourceYouWin, youWinSound);
    if (other.compareTag(tags::destroyer)) play(audioSourceYouLose, youLoseSound);
}

void playerSoundFX::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag(tags::ufo) || other.gameObject().compareTag(tags::missile))
        play(audioSourceYouLose, youLoseSound);
}

void playerSoundFX::play(AudioSource* source, const AudioClipRef& clip) {
    if (source && clip) source->playOneShot(*clip);
}

}  // namespace skyhop
