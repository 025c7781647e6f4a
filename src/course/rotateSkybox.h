#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class SkyDome;

// Turns the scene's sky with game time: its "_Rotation" follows the seconds since start, so the
// sky stands still while the game is paused.
class rotateSkybox : public ComponentOf<rotateSkybox> {
public:
    void onUpdate() override;

private:
    // Found once: looking for it walks the whole scene.
    SkyDome* sky_ = nullptr;
};

}  // namespace skyhop
