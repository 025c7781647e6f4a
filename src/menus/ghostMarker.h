#pragma once

#include "platform/core/Component.h"

#include <optional>

namespace skyhop {

class TextLabel;
class ghostBall;

// How the run stands against the level's ghost, in steps: "GHOST +3" ahead of it, "GHOST -2"
// behind, "GHOST =" level with it. Empty while no ghost plays.
class ghostMarker : public ComponentOf<ghostMarker> {
public:
    ghostBall* ghost = nullptr;

    void onStart() override;
    void onUpdate() override;

    static std::string textFor(int lead);

private:
    TextLabel* label_ = nullptr;
    std::optional<int> shownLead_;
};

}  // namespace skyhop
