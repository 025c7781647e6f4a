#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace skyhop {

class BoxCollider;
struct FrameInput;
class Gui;

// The pause control of a level: a tap on its object (or Escape, or the window losing the focus)
// stops game time, and the pause panel offers Play and Quit until the player picks one. While a
// run page (save-me, game over, win) is up, the button is hidden and takes no tap or key: the page
// holds the run's controls.
class pauseButton : public ComponentOf<pauseButton> {
public:
    bool paused = false;
    // What is drawn of the button, and the pages that hide it.
    GameObject* face = nullptr;
    std::vector<const GameObject*> runPages;

    void onStart() override;
    void onUpdate() override;
    void onGui(Gui& gui) override;
    void onDestroy() override;

    void clicked();

private:
    bool runPageShown() const;
    void showFace(bool shown);
    const FrameInput& frameInput() const;
    bool mouseHit() const;
    bool touchHit() const;
    bool hitsThisObject(glm::vec2 screenPoint) const;
    void drawBacking(Gui& gui);
    void drawPanel(Gui& gui);
    bool togglePause();
    void quit();

    // The object's own tap target, found once: components never leave their object.
    BoxCollider* collider_ = nullptr;
};

}  // namespace skyhop
