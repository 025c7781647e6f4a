#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "state/PreferenceKeys.h"

#include <string_view>
#include <vector>

namespace skyhop {

class Camera;
class TextLabel;

// The first missile, flying saucer and stop sign a player ever meets each get one line at the
// foot of the screen when one first comes into view near the ball. The store remembers which
// lines have been shown, so each shows once in the whole game.
class HazardHints : public ComponentOf<HazardHints> {
public:
    TextLabel* label = nullptr;
    GameObject* panel = nullptr;  // the line's backdrop, shown with it

    // How long a line stays, in seconds of game time: it waits while the game is paused.
    static constexpr float showFor = 3.5f;
    // How far ahead of the camera a hazard may be to count as met: about a dozen rows.
    static constexpr float nearEnough = 8.0f;

    void onStart() override;
    void onUpdate() override;

private:
    struct Hint {
        std::string_view tag;
        IntKey shown;
        std::string_view text;
        std::vector<ObjectRef> hazards;
    };

    bool inView(const GameObject& hazard) const;
    Hint* dueHint();
    void show(Hint& hint);
    void hide();

    std::vector<Hint> hints_;
    const Camera* camera_ = nullptr;
    float showing_ = 0.0f;
};

}  // namespace skyhop
