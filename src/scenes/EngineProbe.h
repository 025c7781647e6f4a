#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace skyhop {

class TextLabel;

// Drives the test scene: counts presses of its button into the store, reveals the "late"
// object half a second of game time after it starts, offers GUI buttons, plays a clip, and
// notices pointer presses that reach the 3D "target" through the camera.
class EngineProbe : public ComponentOf<EngineProbe> {
public:
    static constexpr const char* pressesKey = "probePresses";

    GameObject* late = nullptr;
    TextLabel* label = nullptr;
    AudioClipRef chime;

    void onStart() override;
    void onUpdate() override;
    void onGui(Gui& gui) override;
    void pressed();

private:
    Routine reveal();
};

}  // namespace skyhop
