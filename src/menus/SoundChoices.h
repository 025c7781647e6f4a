#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// The settings screen's sound choices at work: sound effects silenced or not, under the sound
// button's master volume. Rides on the music object, so every scene with music applies them.
class SoundChoices : public ComponentOf<SoundChoices> {
public:
    void onLoad() override;

    // Sets the device's effects volume from the stored choice.
    static void apply(Component& component);
};

}  // namespace skyhop
