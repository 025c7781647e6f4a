#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class TextLabel;

// The settings screen: sound effects and music each on or off (under the sound button, which
// still silences everything), full screen, and a fresh start behind a confirmation that keeps
// the old progress in a copy beside the store. Ghosts (each level's best run racing beside the
// ball) on or off.
class SettingsScreen : public ComponentOf<SettingsScreen> {
public:
    TextLabel* effects = nullptr;
    TextLabel* music = nullptr;
    TextLabel* fullScreen = nullptr;
    TextLabel* ghosts = nullptr;
    TextLabel* notice = nullptr;
    GameObject* confirmation = nullptr;  // the "reset progress" card, shown while it asks

    void onLoad() override;

    void toggleEffects();
    void toggleMusic();
    void toggleFullScreen();
    void toggleGhosts();
    void askReset();
    void confirmReset();
    void cancelReset();
    bool asking() const;

private:
    void show();
};

}  // namespace skyhop
