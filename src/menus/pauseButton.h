#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace skyhop {

class Gui;

// The pause control of a level: a tap on its object (or Escape, or the window losing the focus)
// stops game time, and the pause panel offers Play and Quit until the player picks one.
class pauseButton : public ComponentOf<pauseButton> {
public:
    bool paused = false;

    void onStart() override;
    void onUpdate() override;
    void onGui(Gui& gui) override;
    void onDestroy() override;

    void clicked();

private:
    bool mouseHit() const;
    bool touchHit() const;
    bool hitsThisObject(glm::vec2 screenPoint) const;
    void drawPanel(Gui& gui);
    bool togglePause();
    void quit();
};

}  // namespace skyhop
