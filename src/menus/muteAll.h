#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace skyhop {

// The sound button: switches all sound off and on and remembers the choice across launches.
class muteAll : public ComponentOf<muteAll> {
public:
    bool soundOff = false;  // true while sound plays: the next press mutes
    SpriteRef mute;
    SpriteRef on;

    void onStart() override;

    void clicked();

private:
    void show(const SpriteRef& sprite);
    void setMasterVolume(float volume);
};

}  // namespace skyhop
