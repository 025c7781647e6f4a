#pragma once

namespace skyhop {

// The rate-the-game prompt, an outside service: the game only asks it to show itself, and it
// decides by its own conditions whether it does.
class RatePrompt {
public:
    virtual ~RatePrompt() = default;
    virtual void requestShow() = 0;
};

}  // namespace skyhop
